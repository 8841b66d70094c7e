// Converting a 96-glyph 12 x 24 font source file from columns to rows (must
// stay under 5 ms of work): reading the lines and building the new file.
#include "model/FontConv.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a source of 96 glyphs, codes 20h through 7Fh, each a " ; xxh" label line followed by 12
// DB lines of three bytes. Those 12 DB lines of three bytes make 36 bytes per glyph.
QStringList BaseLines() {
    QStringList lines;
    for (int c = 0x20; c < 0x80; ++c) {
        lines << QStringLiteral(" ; %1h").arg(c, 2, 16, QLatin1Char('0'));
        for (int k = 0; k < 12; ++k) {
            QString l = QStringLiteral(" \tDB\t");
            for (int j = 0; j < 3; ++j) {
                if (j) l += QLatin1Char(',');
                // The whole item is upper-cased after formatting, so the trailing h becomes H as
                // well. For example, code 41h, row 0, byte 0 gives (65 * 7) & 0xFF = 199, and the
                // item reads 0C7H.
                l += QStringLiteral("0%1h").arg((c * 7 + k * 3 + j) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
            }
            lines << l;
        }
    }
    return lines;
}

void BM_Convert96Glyphs(benchmark::State &state) {
    const QStringList lines = BaseLines();
    vx::FontConvSettings s;
    s.width = 12;
    s.height = 24;
    s.baseLayout = 0;
    s.newLayout = 2;
    // The code range matches the 96 labels that BaseLines writes.
    s.startCode = 0x20;
    s.endCode = 0x7F;
    s.lineStyle = 0;
    // Each iteration times both stages, collecting the digits and building the new file.
    // BM_ReadLinesOnly times only the first stage, so the difference between the two is the cost
    // of the build.
    for (auto _ : state) {
        const QString digits = vx::CollectConvDigits(lines, 0);
        QStringList out = vx::BuildConvertedFont(digits, s);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_Convert96Glyphs)->Unit(benchmark::kMillisecond);

void BM_ReadLinesOnly(benchmark::State &state) {
    const QStringList lines = BaseLines();
    for (auto _ : state) benchmark::DoNotOptimize(vx::CollectConvDigits(lines, 0).size());
}
BENCHMARK(BM_ReadLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main(), which runs every benchmark registered in this file.
BENCHMARK_MAIN();
