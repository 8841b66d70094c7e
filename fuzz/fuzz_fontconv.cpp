// The font converter over an arbitrary base file: bytes 0-5 are the glyph
// size, the two layouts, the codes (one to four) and the line style; the
// rest is the base file (UTF-8). The converted file read back by the
// converter's own reader gives exactly the converted glyphs, and converting
// those back to the base layout gives the base glyphs (with the bits outside
// the dots cleared).
#include "FuzzSupport.h"
#include "core/Common.h"
#include "model/FontConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 6) return 0;
    vx::FontConvSettings s;
    s.width = 5 + data[0] % 12;
    s.height = 5 + data[1] % 28;
    s.baseLayout = data[2] & 3;
    s.newLayout = (data[2] >> 2) & 3;
    s.lineStyle = (data[2] >> 4) % 3;
    s.startCode = 0x20 + data[3] % 0xE0;
    s.endCode = std::min(0xFF, s.startCode + data[4] % 4);
    s.date = QStringLiteral("Dec.16.2026");
    s.time = QStringLiteral("00:00");
    const QStringList base =
        vx::SplitLines(QString::fromUtf8(reinterpret_cast<const char *>(data + 6), qsizetype(size - 6)));
    const QString digits = vx::CollectConvDigits(base, data[5] % 8);
    const QStringList out = vx::BuildConvertedFont(digits, s);

    const int baseLen = 2 * vx::ConvXBytes(s.baseLayout, s.width) * vx::ConvYBytes(s.baseLayout, s.height);
    QString expected;
    vx::FontConvSettings backward = s, same = s;
    backward.baseLayout = s.newLayout;
    backward.newLayout = s.baseLayout;
    same.newLayout = s.baseLayout;
    const vx::GlyphConverter forth(s), back(backward), clear(same);
    for (int c = s.startCode; c <= s.endCode; ++c) {
        const QString g0 = digits.mid(qsizetype(baseLen) * (c - s.startCode), baseLen);
        const QString g = forth.convert(g0);
        if (back.convert(g) != clear.convert(g0)) vxfuzz::Fail("conversion loses dots");
        expected += g;
    }
    const QString readBack = vx::CollectConvDigits(out, 0);
    // The reader stops after the line that takes it beyond 30000 digits.
    if (expected.size() <= 30000 ? readBack != expected : !expected.startsWith(readBack))
        vxfuzz::Fail("the converted file does not read back to the converted glyphs");
    return 0;
}
