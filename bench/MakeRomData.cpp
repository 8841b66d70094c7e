// The ROM font data editor's hot paths on a full 2 MiB image: a hex search
// that finds nothing (at most 5 ms), with `grep -c` of the same byte
// pattern over the image as a binary file timed beside it for reference,
// and the preview redraw after a one-byte address step (at most 1 ms).
#include "core/Main.h"
#include "core/SharedData.h"
#include "registration/DlgMKFDT.h"
#include "registration/FontDataStep.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Every byte 73 more than the one before: the first byte of the pattern
// occurs every 256 bytes, the pattern itself nowhere.
void FillImage() {
    for (std::uint32_t a = 0; a < 0x200000; ++a) vx::RomPage.setByte(vx::RomAddress::fromLinear(a), (a * 73 + 5) & 0xFF);
}
const QString kPattern = QStringLiteral("123456789ABC");

void BM_HexSearchNoHit(benchmark::State &state) {
    FillImage();
    const std::uint32_t size = vx::RomSizeOf(8).bytes();
    for (auto _ : state) {
        auto hit = vx::HexSearch(vx::RomPage, kPattern, 0, size);
        if (hit) state.SkipWithError("unexpected hit");
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HexSearchNoHit)->Unit(benchmark::kMillisecond);

// The reference: grep counting the same six bytes in the image written as
// a 2 MiB binary file (process start included, as a user would run it).
void BM_GrepCountReference(benchmark::State &state) {
    FillImage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the image");
            return;
        }
        QByteArray bin(0x200000, '\0');
        for (int a = 0; a < bin.size(); ++a) bin[a] = char((a * 73 + 5) & 0xFF);
        f.write(bin);
    }
    QString escaped;
    for (int i = 0; i < kPattern.size(); i += 2) escaped += QStringLiteral("\\x") + kPattern.mid(i, 2);
    const QByteArray cmd = QStringLiteral("LC_ALL=C grep -c -a -P '%1' '%2'").arg(escaped, path).toLocal8Bit();
    for (auto _ : state) {
        FILE *p = popen(cmd.constData(), "r");
        if (!p) {
            state.SkipWithError("cannot run grep");
            return;
        }
        char out[32] = {};
        const size_t n = fread(out, 1, sizeof out - 1, p);
        pclose(p);
        if (n == 0 || out[0] != '0') state.SkipWithError("grep found the pattern");
    }
}
BENCHMARK(BM_GrepCountReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// A one-byte step of Font A's address in the dialog: the digits are
// rewritten and the 12 x 24 preview redrawn from the image.
void BM_PreviewRedrawAfterStep(benchmark::State &state) {
    FillImage();
    auto win = std::make_unique<vx::Main>();
    auto &w = vx::RomData[0];
    w[0] = QStringLiteral("PT-310;V1.00");
    w[vx::GeometryRow] = QStringLiteral("12241203091709020000000000000000");
    w[vx::FlagsRow] = QStringLiteral("008R");
    w[vx::PresenceRow] = QString(80, '0');
    vx::DlgMKFDT dlg(win.get());
    dlg.SSTab->setCurrentIndex(0);
    for (auto _ : state) dlg.UpDwA[6]->pressUp();
}
BENCHMARK(BM_PreviewRedrawAfterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
