// Drawing the glyph table over a full image of dense glyphs: the 128 cells of
// a 12 x 24 upper-half code page into the picture image, and the whole
// layout routine with labels and progress bar on the main window (its
// closing wait scaled to nothing). Both must stay well under 2 ms.
#include "core/Common.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "fonttable/ViewFont.h"
#include "platform/Platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void SetUpSet() {
    // Every byte a different pattern, so nearly half of all bits are dots.
    for (std::uint32_t a = 0; a < 0x200000; ++a) vx::RomPage.setByte(vx::RomAddress::fromLinear(a), (a * 73 + 5) & 0xFF);
    for (int f = 0; f < 4; ++f) {
        vx::FontWidth[f] = 12;
        vx::FontHeight[f] = 24;
        vx::FontXBytes[f] = 12;
        vx::FontYBytes[f] = 3;
        vx::BytesPerGlyph[f] = 36;
    }
    vx::GlyphLayout = vx::UpToDown;
    vx::FontType = 0;
    vx::CodePages[1] = QStringLiteral("80FFPC437 upper");
    vx::RomData[1][1] = QStringLiteral("0A10F0");  // 128 glyphs crossing many pages
    vx::CurRom = 1;
    vx::CurCodePage = 1;
}

void BM_PaintCodePageCells(benchmark::State &state) {
    SetUpSet();
    QImage img(392, 321, QImage::Format_RGB32);
    const vx::RomAddress table = vx::CodePageTableAddress(1, 1, 0);
    const vx::GlyphGeom g = vx::GeomOf(0);
    for (auto _ : state) {
        img.fill(vx::kTableBack);
        auto cells = vx::PaintCodePageCells(img, table, 0, 127, 0, vx::GlyphLayout, g, [](int c) { return c % 3; });
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_PaintCodePageCells)->Unit(benchmark::kMicrosecond);

void BM_DrawCodePageTable(benchmark::State &state) {
    SetUpSet();
    auto win = std::make_unique<vx::Main>();
    for (auto _ : state) vx::DrawCodePageTable();
}
BENCHMARK(BM_DrawCodePageTable)->Unit(benchmark::kMicrosecond);

}  // namespace
