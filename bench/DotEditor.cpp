// The dot editor on its largest glyph (16 x 32, 64 bytes, across a page
// end): opening the dialog (reading the glyph, decoding it, drawing the grid
// and both previews), a full redraw, and each editor command with the
// redraw it ends with. Each must stay well under 5 ms.
#include "core/SharedData.h"
#include "fonttable/DlgEdit.h"
#include "platform/Platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

void SetUpGlyph() {
    vx::FontType = 0;
    vx::FontWidth[0] = 16;
    vx::FontHeight[0] = 32;
    vx::FontXBytes[0] = 16;
    vx::FontYBytes[0] = 4;
    vx::BytesPerGlyph[0] = 64;
    vx::GlyphLayout = vx::UpToDown;
    vx::HalfDot = true;
    vx::GlyphAdr = {5, 0x40, 0xE0};
    for (int i = 0; i < 64; ++i) vx::RomPage.setByte(vx::GlyphAdr.plus(i), (i * 73 + 5) & 0xFF);
    vx::DlgParam = QStringLiteral("PC437  41h");
}

void BM_OpenEditor(benchmark::State &state) {
    SetUpGlyph();
    for (auto _ : state) {
        vx::DlgEdit dlg;
        benchmark::DoNotOptimize(dlg.OrgData);
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMicrosecond);

void BM_DrawDots(benchmark::State &state) {
    SetUpGlyph();
    vx::DlgEdit dlg;
    for (auto _ : state) dlg.DrawDots();
}
BENCHMARK(BM_DrawDots)->Unit(benchmark::kMicrosecond);

void RunCommand(benchmark::State &state, std::function<void(vx::DlgEdit &)> cmd) {
    SetUpGlyph();
    vx::DlgEdit dlg;
    for (auto _ : state) cmd(dlg);
}

using D = vx::DlgEdit;
BENCHMARK_CAPTURE(RunCommand, Origin, [](D &d) { d.Origin(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Delete, [](D &d) { d.Delete(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Cut, [](D &d) { d.Cut(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Copy, [](D &d) { d.Copy(1); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Paste, [](D &d) {
    vx::CopyBuf[0] = QString(128, 'A');
    d.Paste(0);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Reverse, [](D &d) { d.Reverse(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, Invert, [](D &d) { d.Invert(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, HTurn, [](D &d) { d.HTurn(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, VTurn, [](D &d) { d.VTurn(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, ShiftUp, [](D &d) { d.ShiftUp(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, ShiftDown, [](D &d) { d.ShiftDown(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, ShiftLeft, [](D &d) { d.ShiftLeft(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, ShiftRight, [](D &d) { d.ShiftRight(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunCommand, CheckHalfDot, [](D &d) { benchmark::DoNotOptimize(d.CheckHalfDot()); })
    ->Unit(benchmark::kMicrosecond);
// Paints one dot per step, walking the whole grid so no event is a repeat.
BENCHMARK_CAPTURE(RunCommand, PaintDot, [](D &d) {
    static int i = 0;
    d.SkipLeft = false;
    d.PicFontMouse(1 + (i & 1), 10 * (i % 16) + 5, 10 * ((i / 16) % 32) + 5);
    ++i;
})->Unit(benchmark::kMicrosecond);
// Change without the half-dot refusal: encodes and writes the 64 bytes.
BENCHMARK_CAPTURE(RunCommand, Change, [](D &d) {
    vx::HalfDot = false;
    d.Set();
})->Unit(benchmark::kMicrosecond);

}  // namespace
