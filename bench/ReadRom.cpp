// Reading a full 2 MiB S-record image: 131072 S2 records of 16 bytes with
// CR LF line ends, from memory and from a file, with a progress callback
// that costs what a progress bar update costs.
#include "core/FileCont.h"
#include "core/SharedData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string FullImageText() {
    static const char hex[] = "0123456789ABCDEF";
    std::string t;
    t.reserve(131072 * 46 + 64);
    t += "S00600004844521B\r\n";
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
        line[n++] = '\r';
        line[n++] = '\n';
        t.append(line, std::size_t(n));
    }
    t += "S804000000FB\r\n";
    return t;
}

void BM_ReadSRecordText(benchmark::State &state) {
    const std::string text = FullImageText();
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
BENCHMARK(BM_ReadSRecordText)->Unit(benchmark::kMillisecond);

void BM_ReadSRecordFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.hex");
    {
        const std::string text = FullImageText();
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.data(), qint64(text.size()));
    }
    vx::RomImage img;
    for (auto _ : state) {
        img.fill('F');
        const auto r = vx::ReadSRecordFile(path, img, [](int) {});
        if (!r.ok()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_ReadSRecordFile)->Unit(benchmark::kMillisecond);

}  // namespace
