// The Kanji font maker's files over a full CG area: writing and reading the
// whole 8M CG image (each at most 50 ms of work), and reading a CG text file
// of every code (at most 50 ms). Beside the 8M image, the program's own
// S-record reader and writer on the same bytes: ReadSRecordText on the very
// text the 8M save makes, BuildRomHex over an image whose first 1 MiB holds
// the 8M image. After the benchmarks the pairs are timed in turn, round after
// round, and their ratios printed (the 8M read and write are meant to stay
// within 1.5 times of the S-record ones).
#include "model/CG8M.h"
#include "model/CGText.h"
#include "model/SRecord.h"
#include "model/SRecordWriters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

vx::RomImage &DenseImage() {
    static auto img = [] {
        auto i = std::make_unique<vx::RomImage>();
        char *d = i->data();
        static const char hex[] = "0123456789ABCDEF";
        for (std::size_t k = 0; k < i->size(); k += 2) {
            const unsigned v = unsigned((k / 2) * 2654435761u >> 13) & 0xFF;
            d[k] = hex[v >> 4];
            d[k + 1] = hex[v & 15];
        }
        return i;
    }();
    return *img;
}

// The 8M image of the dense CG area, its file text, and a ROM image whose
// banks 0..15 hold the same 1 MiB.
struct SameBytes {
    std::unique_ptr<vx::Rom8M> m8 = std::make_unique<vx::Rom8M>();
    QByteArray text;
    std::unique_ptr<vx::RomImage> rom = std::make_unique<vx::RomImage>();
    SameBytes() {
        vx::CGToRom8M(DenseImage(), *m8, {});
        text = vx::Build8MHex(*m8);
        rom->fill('F');
        std::memcpy(rom->data(), m8->data(), std::size_t(vx::k8MBytes) * 2);
    }
    std::string_view view() const { return {text.constData(), std::size_t(text.size())}; }
};
const SameBytes &Same() {
    static const SameBytes s;
    return s;
}

// The progress steps reach the caller, as the dialog's bar would take them.
int LastStep = 0;
void Step(int v) { benchmark::DoNotOptimize(LastStep = v); }

// One run of each operation compared.
struct Work {
    std::unique_ptr<vx::Rom8M> m8 = std::make_unique<vx::Rom8M>();
    std::unique_ptr<vx::RomImage> img = std::make_unique<vx::RomImage>(DenseImage());
    std::unique_ptr<vx::RomImage> rom = std::make_unique<vx::RomImage>();

    // Fill, convert, format: what Save as 8M CG ROM data does short of the disk.
    std::size_t write8M() {
        m8->fillFF();
        vx::CGToRom8M(DenseImage(), *m8, {}, Step);
        const QByteArray out = vx::Build8MHex(*m8, Step);
        return std::size_t(out.size());
    }
    // Fill, parse, convert: what Open 8M CG ROM data does once the file is read.
    bool read8M() {
        m8->fillFF();
        const bool ok = vx::Read8MHex(Same().view(), *m8, Same().text.size(), Step);
        vx::Load8MToCG(*m8, *img, {}, Step);
        return ok;
    }
    std::size_t buildRomHex() {
        const QByteArray out = vx::BuildRomHex(*Same().rom, 0, 0, 15, 255, QStringLiteral("KANJI   hex"), false);
        return std::size_t(out.size());
    }
    bool readSRecordText() {
        const auto r = vx::ReadSRecordText(Same().view(), *rom, [](int p) { Step(p); });
        return r.ok();
    }
};

void BM_Write8MImage(benchmark::State &state) {
    Work w;
    for (auto _ : state) benchmark::DoNotOptimize(w.write8M());
}
BENCHMARK(BM_Write8MImage)->Unit(benchmark::kMillisecond);

// BuildRomHex over the same 1 MiB (16-byte records, header and trailers).
void BM_BuildRomHexSameBytes(benchmark::State &state) {
    Work w;
    for (auto _ : state) benchmark::DoNotOptimize(w.buildRomHex());
}
BENCHMARK(BM_BuildRomHexSameBytes)->Unit(benchmark::kMillisecond);

void BM_Read8MImage(benchmark::State &state) {
    Work w;
    state.counters["file_MiB"] = double(Same().text.size()) / (1 << 20);
    for (auto _ : state)
        if (!w.read8M()) state.SkipWithError("8M read refused its own file");
}
BENCHMARK(BM_Read8MImage)->Unit(benchmark::kMillisecond);

// ReadSRecordText on the text the 8M save makes.
void BM_ReadSRecordTextSameBytes(benchmark::State &state) {
    Work w;
    for (auto _ : state)
        if (!w.readSRecordText()) state.SkipWithError("S-record read failed");
}
BENCHMARK(BM_ReadSRecordTextSameBytes)->Unit(benchmark::kMillisecond);

// A 24x24 file of every code (Full Code), read into the image with marks.
void BM_ReadCGTextEveryCode(benchmark::State &state) {
    auto img = std::make_unique<vx::RomImage>(DenseImage());
    const vx::CGTextRange range = vx::CGTextRangeFor(true, '0');
    const QByteArray text = vx::BuildCGText(*img, true, range, vx::CGTextHeader(true, range.language, "d", "t"));
    const std::string_view view(text.constData(), std::size_t(text.size()));
    vx::CGMarkTable marks{};
    for (auto _ : state) {
        const vx::CGTextReadResult r = vx::ReadCGText(view, *img, marks, true, Step);
        benchmark::DoNotOptimize(r.linesUsed);
    }
}
BENCHMARK(BM_ReadCGTextEveryCode)->Unit(benchmark::kMillisecond);

// Writing the same file's text.
void BM_WriteCGTextEveryCode(benchmark::State &state) {
    const vx::RomImage &img = DenseImage();
    const vx::CGTextRange range = vx::CGTextRangeFor(true, '0');
    for (auto _ : state) {
        QByteArray out = vx::BuildCGText(img, true, range, QStringLiteral("Glyphcrafts"), Step);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteCGTextEveryCode)->Unit(benchmark::kMillisecond);

double Ms(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Each pair timed in turn for many rounds, so that a busy machine weighs on
// both alike; the fastest and the median round of each, and their ratios.
void ComparePairs() {
    Work w;
    constexpr int kRounds = 101;
    std::vector<double> t[4];
    std::size_t sink = 0;
    for (int i = 0; i < kRounds; ++i) {
        t[0].push_back(Ms([&] { sink += w.read8M(); }));
        t[1].push_back(Ms([&] { sink += w.readSRecordText(); }));
        t[2].push_back(Ms([&] { sink += w.write8M(); }));
        t[3].push_back(Ms([&] { sink += w.buildRomHex(); }));
    }
    benchmark::DoNotOptimize(sink);
    for (auto &v : t) std::sort(v.begin(), v.end());
    const auto line = [&](const char *what, int a, const char *against, int b) {
        std::printf("%-44s fastest %.3f ms, median %.3f ms\n", what, t[a][0], t[a][kRounds / 2]);
        std::printf("%-44s fastest %.3f ms, median %.3f ms\n", against, t[b][0], t[b][kRounds / 2]);
        std::printf("  ratio: fastest %.2fx, median %.2fx\n", t[a][0] / t[b][0], t[a][kRounds / 2] / t[b][kRounds / 2]);
    };
    std::printf("\n%d rounds in turn, %.2f MiB of 8M file text:\n", kRounds, double(Same().text.size()) / (1 << 20));
    line("8M read (fill, Read8MHex, Load8MToCG)", 0, "ReadSRecordText, same text", 1);
    line("8M save (fill, CGToRom8M, Build8MHex)", 2, "BuildRomHex, same 1 MiB", 3);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ComparePairs();
    return 0;
}
