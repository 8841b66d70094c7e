// The Kanji font maker's files over a full CG area: writing and reading the
// whole 8M CG image (each at most 50 ms of work), and reading a CG text file
// of every code (at most 50 ms).
#include "model/CG8M.h"
#include "model/CGText.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// The progress steps reach the caller, as the dialog's bar would take them.
int LastStep = 0;
void Step(int v) { benchmark::DoNotOptimize(LastStep = v); }

// Fill, convert, format: what Save as 8M CG ROM data does short of the disk.
void BM_Write8MImage(benchmark::State &state) {
    const vx::RomImage &img = DenseImage();
    auto m8 = std::make_unique<vx::Rom8M>();
    for (auto _ : state) {
        m8->fillFF();
        vx::CGToRom8M(img, *m8, {}, Step);
        QByteArray out = vx::Build8MHex(*m8, Step);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Write8MImage)->Unit(benchmark::kMillisecond);

// Fill, parse, convert: what Open 8M CG ROM data does once the file is read.
void BM_Read8MImage(benchmark::State &state) {
    auto img = std::make_unique<vx::RomImage>(DenseImage());
    auto m8 = std::make_unique<vx::Rom8M>();
    vx::CGToRom8M(*img, *m8, {});
    const QByteArray text = vx::Build8MHex(*m8);
    const std::string_view view(text.constData(), std::size_t(text.size()));
    state.counters["file_MiB"] = double(text.size()) / (1 << 20);
    for (auto _ : state) {
        m8->fillFF();
        const bool ok = vx::Read8MHex(view, *m8, text.size(), Step);
        vx::Load8MToCG(*m8, *img, {}, Step);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Read8MImage)->Unit(benchmark::kMillisecond);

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

}  // namespace
