// The Kanji (CG) font maker on a full CG area: the whole-area row scan
// conversion of all 12288 codes (at most 100 ms of work; the named waits
// cost nothing here), and one step of the code spinner, which decodes and
// draws both glyphs of the next code (at most 1 ms).
#include "core/SharedData.h"
#include "kanji/DlgKanji.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

void FillArea() {
    std::mt19937 rng(7);
    char *p = vx::RomPage.page(8, 0);
    for (std::size_t i = 0; i < std::size_t(24) * 256 * 512; ++i) p[i] = "0123456789ABCDEF"[rng() & 15];
    vx::GlyphLayout = vx::LeftToRight;
}

void BM_ConvertWholeArea(benchmark::State &state) {
    FillArea();
    auto &boxes = vx::platform::msgBoxScript();
    boxes.active = true;
    vx::DlgKanji dlg;
    dlg.MnuEditIgnoreClick();  // both glyph sizes converted
    for (auto _ : state) {
        boxes.answers.push_back(vx::platform::Answer::Ok);
        dlg.MnuToolConvertRowClick();
    }
    boxes.shown.clear();
}
BENCHMARK(BM_ConvertWholeArea)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SpinnerStep(benchmark::State &state) {
    FillArea();
    vx::DlgKanji dlg;
    dlg.MnuEditIgnoreClick();
    for (auto _ : state) dlg.UpDwCGCC->UpButton->click();
}
BENCHMARK(BM_SpinnerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
