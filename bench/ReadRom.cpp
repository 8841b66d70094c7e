// Reading a full 2 MiB S-record image: 131072 S2 records of 16 bytes with
// CR LF, LF or lone CR line ends, from memory and from a file, with a
// progress callback that costs what a progress bar update costs; the extra
// peak memory of a file read; and, after the benchmarks, the same file
// converted by `objcopy -I srec -O binary` beside our reader, with the ratio.
#include "model/SRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The line end of the text: 0 CR LF, 1 LF, 2 lone CR.
const char *const kLineEnds[] = {"\r\n", "\n", "\r"};

std::string FullImageText(int lineEnd = 0) {
    const char *eol = kLineEnds[lineEnd];
    static const char hex[] = "0123456789ABCDEF";
    std::string t;
    t.reserve(131072 * 46 + 64);
    t += "S00600004844521B";
    t += eol;
    std::uint32_t seed = 12345;
    for (std::uint32_t a = 0; a < 0x200000; a += 16) {
        char line[64];
        int n = 0;
        const auto put = [&](unsigned v) {
            line[n++] = hex[(v >> 4) & 15];
            line[n++] = hex[v & 15];
        };
        line[n++] = 'S';
        line[n++] = '2';
        unsigned sum = 20 + (a >> 16) + ((a >> 8) & 255) + (a & 255);
        put(20);
        put(a >> 16);
        put((a >> 8) & 255);
        put(a & 255);
        for (int i = 0; i < 16; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned b = (seed >> 16) & 255;
            sum += b;
            put(b);
        }
        put(255 - (sum & 255));
        t.append(line, std::size_t(n));
        t += eol;
    }
    t += "S804000000FB";
    t += eol;
    return t;
}

void BM_ReadSRecordText(benchmark::State &state) {
    const std::string text = FullImageText(int(state.range(0)));
    vx::RomImage img;
    int last = 0;
    for (auto _ : state) {
        const auto r = vx::ReadSRecordText(text, img, [&](int p) { last = p; });
        if (!r.ok() || r.bytesStored != 0x200000) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(img.data());
    }
    benchmark::DoNotOptimize(last);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadSRecordText)->Arg(0)->Arg(1)->Arg(2)->ArgName("crlf0_lf1_cr2")->Unit(benchmark::kMillisecond);

QString WriteTextFile(const QTemporaryDir &dir, int lineEnd = 0) {
    const QString path = dir.filePath(QStringLiteral("full%1.hex").arg(lineEnd));
    const std::string text = FullImageText(lineEnd);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), qint64(text.size()));
    return path;
}

// Kilobytes from a line of /proc/self/status ("VmHWM:", "VmRSS:").
long StatusKiB(const char *field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

void BM_ReadSRecordFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = WriteTextFile(dir);
    vx::RomImage img;
    for (auto _ : state) {
        img.fill('F');
        const auto r = vx::ReadSRecordFile(path, img, [](int) {});
        if (!r.ok()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_ReadSRecordFile)->Unit(benchmark::kMillisecond);

// How often a file read calls its progress (and with it lets the window's
// events run) after the call at its start: at most every ~20 ms, so the
// rate stays at or below 50 a second however fast the read.
void BM_ReadSRecordFileProgressRate(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = WriteTextFile(dir);
    vx::RomImage img;
    std::int64_t later = 0;  // calls after the first of each read
    for (auto _ : state) {
        img.fill('F');
        std::int64_t calls = 0;
        const auto r = vx::ReadSRecordFile(path, img, [&](int) { ++calls; });
        if (!r.ok()) state.SkipWithError("read failed");
        later += std::max<std::int64_t>(calls - 1, 0);
    }
    state.counters["progress_calls"] = benchmark::Counter(double(later), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadSRecordFileProgressRate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The reference tool on the same file, in the same run: the median of a few
// conversions of `objcopy -I srec -O binary` beside the median of as many
// reads of ours, and their ratio.
static void CompareWithObjcopy() {
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    if (objcopy.isEmpty()) {
        std::printf("objcopy not found: no comparison\n");
        return;
    }
    QTemporaryDir dir;
    const QString in = WriteTextFile(dir), out = dir.filePath(QStringLiteral("full.bin"));
    vx::RomImage img;
    std::vector<double> ours, theirs;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(objcopy, {QStringLiteral("-I"), QStringLiteral("srec"), QStringLiteral("-O"), QStringLiteral("binary"), in, out});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::printf("objcopy failed: no comparison\n");
            return;
        }
        theirs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        img.fill('F');
        vx::ReadSRecordFile(in, img);
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const double a = ours[ours.size() / 2], b = theirs[theirs.size() / 2];
    std::printf("2 MiB S-record file: ReadSRecordFile %.2f ms, objcopy -I srec -O binary %.2f ms, "
                "objcopy / ours = %.1f\n", a, b, b / a);
}

// What one file read adds to the peak memory beyond the image (already in
// memory), measured first in the process, before anything else has grown the
// heap: the peak is reset (clear_refs 5) and read back after the read.
static void MeasureExtraPeak() {
    QTemporaryDir dir;
    const QString path = WriteTextFile(dir);
    vx::RomImage img;
    img.fill('F');
    const long before = StatusKiB("VmRSS:");
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = f && std::fputs("5", f) >= 0;
    if (f) std::fclose(f);
    const auto r = vx::ReadSRecordFile(path, img);
    const long peak = StatusKiB("VmHWM:");
    if (!reset || before < 0 || peak < 0 || !r.ok()) {
        std::printf("extra peak memory of a file read: not measurable here\n");
        return;
    }
    std::printf("2 MiB S-record file (%lld bytes): extra peak memory of one read %ld KiB\n",
                static_cast<long long>(QFileInfo(path).size()), peak - before);
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    MeasureExtraPeak();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithObjcopy();
    return 0;
}
