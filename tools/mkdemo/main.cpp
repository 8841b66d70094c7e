// mkdemo: writes the demo ROM images of the ROM data sets registered in
// Vemtarix.Dat, one S-record file per set, from Debian's bitmap fonts.
//
//   mkdemo [--fonts CONSOLEDIR X11MISCDIR] Vemtarix.Dat OUTDIR   write the images
//   mkdemo --check [--fonts ...] Vemtarix.Dat OUTDIR             read them back and check them
//   mkdemo --selftest                                             check the encoders
//
// With --first-run-ini INI, a settings file that lists the demo images as
// recent files is written to INI when none exists there yet, so a new user
// opens a real font with one click.
#include "Checks.h"
#include "DemoImage.h"
#include "GlyphSource.h"
#include "RegistrationFile.h"
#include "RomImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

using namespace mkdemo;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: mkdemo [--check] [--fonts CONSOLEDIR X11MISCDIR] Vemtarix.Dat OUTDIR\n"
                 "       mkdemo --selftest\n");
    return 2;
}

int Fail(const QString &why) {
    std::fprintf(stderr, "mkdemo: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args == QStringList{"--selftest"}) return RunSelfTest() ? 1 : 0;

    const bool check = args.removeAll("--check") > 0;
    QString consoleDir = "/usr/share/consolefonts", x11Dir = "/usr/share/fonts/X11/misc";
    if (const int i = args.indexOf("--fonts"); i >= 0) {
        if (i + 2 >= args.size()) return Usage();
        consoleDir = args[i + 1];
        x11Dir = args[i + 2];
        args.remove(i, 3);
    }
    QString firstRunIni;
    if (const int i = args.indexOf("--first-run-ini"); i >= 0) {
        if (i + 1 >= args.size()) return Usage();
        firstRunIni = args[i + 1];
        args.remove(i, 2);
    }
    if (args.size() != 2) return Usage();

    QString error;
    const auto reg = ReadRegistration(args[0], &error);
    if (!reg) return Fail(args[0] + ": " + error);
    GlyphSource fonts;
    if (!fonts.load(consoleDir, x11Dir, &error)) return Fail(error);

    const QString outDir = args[1];
    if (check) return CheckDemoImages(*reg, fonts, outDir) ? 1 : 0;

    if (!QDir().mkpath(outDir)) return Fail("cannot make " + outDir);
    for (const RomSet &set : reg->sets) {
        RomImage image;
        const DemoResult r = BuildDemoImage(*reg, set, fonts, image);
        if (!r.ok) return Fail(r.error);
        const QString name = DemoFileName(set);
        QSaveFile file(outDir + "/" + name);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(SRecordFile(image, set.romBytes(), set.flash, name)) < 0 || !file.commit())
            return Fail("cannot write " + file.fileName());
        std::printf("%-16s %s%s%s\n", qPrintable(set.name), qPrintable(name),
                    r.missing.isEmpty() ? "" : "  no glyph for: ", qPrintable(r.missing.join(' ')));
    }
    if (!firstRunIni.isEmpty() && !QFile::exists(firstRunIni)) {
        QByteArray ini = "Glyphcrafts    Initial set    \r\n[Set]\r\n\r\n[Career]\r\n";
        int n = 0;
        for (const RomSet &set : reg->sets) {
            if (n++ == 10) break;
            ini += "File=" + set.name.toUtf8() + ";" +
                   QDir(outDir).absoluteFilePath(DemoFileName(set)).toUtf8() + "\r\n";
        }
        QSaveFile file(firstRunIni);
        if (!file.open(QIODevice::WriteOnly) || file.write(ini) < 0 || !file.commit())
            return Fail("cannot write " + firstRunIni);
    }
    return 0;
}
