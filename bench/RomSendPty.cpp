// Sending a 512K ROM image to a printer on a pseudo-terminal through the
// transfer dialog, against writing the same S-record lines to it with cat.
// The printer side reads everything in a thread in both cases; compare the
// two times (the send should stay within 1.5 times the cat). A third run
// writes the lines with one plain write each: what a pseudo-terminal costs
// per write, whoever writes.
#include "../tests/printerlink/LinkDoubles.h"

#include "InstallHandlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/RomTransfer.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLastPage = 0xFF;  // size digit "3": bank 0 whole

void FillImage() {
    vx::RomPage.fill('F');
    std::uint32_t x = 12345;
    for (int p = 0; p <= kLastPage; ++p)
        for (int o = 0; o < 256; ++o) {
            x = x * 1103515245u + 12345u;
            vx::RomPage.setByte({0, p, o}, int((x >> 16) & 0x7F));
        }
}

QByteArray AllLines() {
    QByteArray all;
    for (int p = 0; p <= kLastPage; ++p)
        for (int k = 0; k < 16; ++k) all += vx::RomSendLine(vx::RomPage, 0, p, k);
    return all;
}

void WaitFor(vxtest::PtyPrinter &printer, qsizetype n) {
    while (printer.receivedSize() < n) ::usleep(200);
}

void BM_SendRomDataPty(benchmark::State &state) {
    FillImage();
    const qsizetype total = AllLines().size();
    vx::RomCount = 1;
    vx::RomData[1][vx::FlagsRow] = "0030F";
    vx::CurRom = 1;
    auto &mb = vx::platform::msgBoxScript();
    mb.active = true;
    for (auto _ : state) {
        state.PauseTiming();
        vxtest::PtyPrinter printer;
        vx::DlgParam = "W";
        vx::DlgROMWR dlg(vx::MainWin());
        mb.answers.push_back(vx::platform::Answer::Ok);
        state.ResumeTiming();
        dlg.Start();
        WaitFor(printer, total);
        state.PauseTiming();
        if (printer.received().size() != total) state.SkipWithError("bytes lost");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_SendRomDataPty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatLinesPty(benchmark::State &state) {
    FillImage();
    const QByteArray lines = AllLines();
    QTemporaryDir dir;
    const QString file = dir.filePath("lines.txt");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(lines);
    }
    for (auto _ : state) {
        state.PauseTiming();
        vxtest::PtyPrinter printer;
        state.ResumeTiming();
        QProcess::execute("sh", {"-c", QStringLiteral("cat '%1' > '%2'").arg(file, QString::fromStdString(printer.path()))});
        WaitFor(printer, lines.size());
    }
    state.SetBytesProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_CatLinesPty)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor the one-record-per-write rule sets: the same lines written to
// the terminal by plain write calls, one per line, with nothing else.
void BM_LineWritesPty(benchmark::State &state) {
    FillImage();
    std::vector<QByteArray> lines;
    for (int p = 0; p <= kLastPage; ++p)
        for (int k = 0; k < 16; ++k) lines.push_back(vx::RomSendLine(vx::RomPage, 0, p, k));
    qsizetype total = 0;
    for (const QByteArray &l : lines) total += l.size();
    for (auto _ : state) {
        state.PauseTiming();
        vxtest::PtyPrinter printer;
        const int fd = ::open(printer.path().c_str(), O_WRONLY | O_NOCTTY);
        state.ResumeTiming();
        for (const QByteArray &l : lines)
            if (::write(fd, l.constData(), size_t(l.size())) != l.size()) state.SkipWithError("short write");
        WaitFor(printer, total);
        state.PauseTiming();
        ::close(fd);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_LineWritesPty)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    QTemporaryDir dir;
    vx::AppDir = dir.path();
    vx::InitGlobalData();
    vx::InstallHandlers();
    vx::Main win;
    vx::Starting = false;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
