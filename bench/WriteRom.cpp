// Writing a full 2 MiB image as S-records (must stay under 20 ms of work),
// and as a raw image.
#include "core/RomWriters.h"
#include "core/SharedData.h"

#include <benchmark/benchmark.h>

namespace {

vx::RomImage &DenseImage() {
    // Built on first use and then shared by both benchmarks, so each timed loop measures only the
    // writers and never the filling.
    static vx::RomImage img = [] {
        vx::RomImage i;
        char *d = i.data();
        static const char hex[] = "0123456789ABCDEF";
        for (std::size_t k = 0; k < i.size(); k += 2) {
            // Each byte is a multiplicative hash of its index, shifted and masked to 0..255, then
            // stored as two upper-case digits. For example, index 0 gives 0, stored as "00".
            const unsigned v = unsigned((k / 2) * 2654435761u >> 13) & 0xFF;
            d[k] = hex[v >> 4];
            d[k + 1] = hex[v & 15];
        }
        return i;
    }();
    return img;
}

void BM_BuildRomHexFull(benchmark::State &state) {
    const vx::RomImage &img = DenseImage();
    for (auto _ : state) {
        QByteArray out = vx::BuildRomHex(img, 0, 0, 31, 255, QStringLiteral("DEMO    hex"), false);
        // Passing the output's data keeps the compiler from dropping the build as unused.
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput counts 0x200000 bytes, 2 MiB, per iteration.
    state.SetBytesProcessed(state.iterations() * 0x200000);
}
BENCHMARK(BM_BuildRomHexFull)->Unit(benchmark::kMillisecond);

void BM_BuildRomBinFull(benchmark::State &state) {
    const vx::RomImage &img = DenseImage();
    for (auto _ : state) {
        QByteArray out = vx::BuildRomBin(img, 0, 0, 31, 255);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BuildRomBinFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
