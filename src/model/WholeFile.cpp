#include "model/WholeFile.h"

#include <QSaveFile>

namespace vx {

bool WriteWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A small file stays in Qt's buffer until commit(), which can report
    // success after its flush failed (a full disk): flush and check first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace vx
