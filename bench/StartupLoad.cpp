// Reading both files beside the program: a registration data file with 64
// ROM data sets, 60 code pages and 20 international sets, and a settings file
// with ten recent files. The specified waits are scaled away.
#include "../tests/QuietLoaderUi.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void write(const QString &path, const QByteArray &b) {
    // The QFile closes when it leaves scope, so the bytes are written before the loader opens the
    // file.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}

void BM_StartupLoader(benchmark::State &state) {
    QTemporaryDir dir;
    // Fills [Model] with 32 names, [Code Page] with 60 lines of a two-digit number, 80FF and a
    // name, and [International Character] with 20 lines. Then [ROM Data] gets 64 sets, each made
    // of a version line, rows 01 to 80, rows 91, 92, 93, 98 and 99, and a blank line. Lines end in
    // CR LF.
    QByteArray dat = "Glyphcrafts   ROM/Model Data   Dec.15.2026  10:00\r\n\r\n[Model]\r\n";
    for (int i = 1; i <= 32; ++i) dat += "TModel" + QByteArray::number(i) + "\r\n";
    dat += "\r\n[Code Page]\r\n";
    for (int n = 1; n <= 60; ++n) dat += QByteArray::number(n).rightJustified(2, '0') + "80FFCode page " + QByteArray::number(n) + "\r\n";
    dat += "\r\n[International Character]\r\n";
    for (int n = 1; n <= 20; ++n) dat += QByteArray::number(n).rightJustified(2, '0') + "Set " + QByteArray::number(n) + "\r\n";
    dat += "\r\n[ROM Data]\r\n";
    for (int s = 1; s <= 64; ++s) {
        dat += "Version=Model" + QByteArray::number(s) + ";V1.00\r\n";
        for (int r = 1; r <= 60; ++r) dat += QByteArray::number(r).rightJustified(2, '0') + "000100001000002000003000\r\n";
        for (int r = 61; r <= 80; ++r) dat += QByteArray::number(r) + QByteArray(288, '1') + "\r\n";
        dat += "911224120309170903\r\n";
        dat += "92003F\r\n93" + QByteArray(80, '1') + "\r\n9800000008\r\n9900001016\r\n\r\n";
    }
    write(dir.filePath("Vemtarix.Dat"), dat);
    QByteArray ini = "Glyphcrafts    Initial set    Dec.15.2026  10:00\r\n[Set]\r\nBaud=9600\r\n\r\n[Career]\r\n";
    for (int i = 0; i < 10; ++i) ini += "File=Model1;V1.00;/tmp/rom" + QByteArray::number(i) + ".hex\r\n";
    write(dir.filePath("Vemtarix.ini"), ini);
    // Points the loader at the temporary directory holding both files, and it must be set before
    // the loader runs.
    vx::AppDir = dir.path();
    vx::platform::SetTimeScale(0.0);
    vxtest::QuietLoaderUi ui;
    for (auto _ : state) {
        // Initialisation is repeated before every load, so each timed iteration begins as program
        // start does rather than from the previous iteration's loaded data.
        vx::InitGlobalData();
        const int code = vx::RunStartupLoader(ui);
        // Any return other than 17 marks the run as failed, so a broken loader is not timed as a
        // fast one.
        if (code != 17) state.SkipWithError("the loader failed");
        // Keeps the loaded set count observable, so the load is not optimised away.
        benchmark::DoNotOptimize(vx::RomCount);
    }
}
BENCHMARK(BM_StartupLoader)->Unit(benchmark::kMillisecond);

}  // namespace
