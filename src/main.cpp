#include "InstallHandlers.h"
#include "core/Main.h"
#include "core/SharedData.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStringList>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    // The program folder is the executable's folder; it becomes the current
    // directory, and every file the program reads by itself lies there.
    const QString appDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(appDir);

    // One running copy per installation: a lock keyed by the program folder,
    // held outside it. A second copy ends at once and writes nothing.
    const QByteArray key = QCryptographicHash::hash(appDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QLockFile lock(QDir::tempPath() + "/vemtarix-" + QString::fromLatin1(key) + ".lock");
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 0;

    vx::AppDir = appDir;
    QStringList args = app.arguments();
    args.removeFirst();

    vx::InstallHandlers();
    vx::Main w;
    w.StartAndShow(args.join(' '));
    return app.exec();
}
