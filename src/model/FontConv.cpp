/*
 * Re-lays glyphs from one byte layout to another. CollectConvDigits joins the digits of a base
 * file's data lines. BuildConvertedFont cuts those digits into base-sized glyphs, converts each
 * with one GlyphConverter and writes header, marker and data lines in the new layout. The
 * converter maps each stored bit to its dot once, so convert only moves bits.
 */
#include "model/FontConv.h"

#include "model/FontSource.h"
#include "model/GlyphCodec.h"
#include "model/Hex.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {

// A byte from its leading hexadecimal digits: no leading digit reads 0, a
// lone first digit reads as its own value.
int PairValue(const QString &d, int at) {
    return LeadingHexByte(at < d.size() ? d[at].unicode() : -1, at + 1 < d.size() ? d[at + 1].unicode() : -1);
}

QString Line(const QString &digits, bool dataB) {
    return FormatDataLine(dataB ? QLatin1String(".data.b") : QLatin1String("db"), digits, dataB);
}

}  // namespace

// Column layouts store one byte per dot column and pack the height into bytes of 8 dots; row
// layouts pack the width. A 12 x 24 glyph is 12 x 3 bytes in a column layout and 2 x 24 bytes in a
// row layout, so 36 or 48 bytes.
int ConvXBytes(int layout, int width) { return IsColumnLayout(layout) ? width : (width + 7) / 8; }
int ConvYBytes(int layout, int height) { return IsColumnLayout(layout) ? (height + 7) / 8 : height; }

QString CollectConvDigits(const QStringList &lines, int first, const std::function<void(int)> &progress) {
    QString d;
    const int n = int(lines.size());
    // A line adds at most its own length in digits.
    qsizetype most = 0;
    for (int i = std::max(first, 0); i < n && most <= 30000; ++i) most += lines[i].size();
    d.reserve(std::min<qsizetype>(most, 30000 + 1024));
    for (int i = std::max(first, 0); i < n; ++i) {
        if (progress) progress(10 + 40 * i / n);
        d += SourceLineDigits(lines[i], kConvLineRules);
        // The check follows the append, so the whole line that crosses 30000 digits is kept.
        if (d.size() > 30000) break;
    }
    return d;
}

GlyphConverter::GlyphConverter(const FontConvSettings &s) {
    // Sizes are clamped to 16 x 32, so every dot index 16 * y + x fits the 512-entry dot array in
    // convert and every byte number stays below 64.
    const int w = std::clamp(s.width, 1, 16), h = std::clamp(s.height, 1, 32);
    auto bits = [w, h](int layout, int &bytes) {
        const int xb = ConvXBytes(layout, w), yb = ConvYBytes(layout, h);
        bytes = xb * yb;
        std::vector<Bit> list;
        list.reserve(std::size_t(8 * bytes));
        for (int k = 0; k < bytes; ++k)
            for (int t = 0; t < 8; ++t) {
                const GlyphBitDot p = BitDotOf(layout, k, t, xb, yb);
                // Bits for dots beyond the glyph, the padding of its last bytes, are left out of
                // both lists. They are never read from the base, and they stay 0 in the result.
                if (p.x < w && p.y < h)
                    list.push_back({std::uint8_t(k), std::uint8_t(p.bit), std::uint16_t(16 * p.y + p.x)});
            }
        return list;
    };
    from_ = bits(s.baseLayout, baseBytes_);
    to_ = bits(s.newLayout, newBytes_);
}

QString GlyphConverter::convert(const QString &base) const {
    // At most 16 x 32 dots: 64 bytes in every layout.
    std::array<std::uint8_t, 64> in{}, out{};
    std::array<std::uint8_t, 16 * 32> dot{};
    // Missing base digits read 0 through PairValue, so a short glyph converts as if padded with
    // zero bytes.
    for (int k = 0; k < baseBytes_; ++k) in[std::size_t(k)] = std::uint8_t(PairValue(base, 2 * k));
    // Plain bit moves without branches: every glyph of a file takes this walk.
    for (const Bit &b : from_) dot[b.dot] = std::uint8_t((in[b.byte] >> b.bit) & 1u);
    for (const Bit &b : to_) out[b.byte] = std::uint8_t(out[b.byte] | dot[b.dot] << b.bit);
    QString r(2 * newBytes_, Qt::Uninitialized);
    QChar *d = r.data();
    for (int k = 0; k < newBytes_; ++k) {
        d[2 * k] = QLatin1Char(kHexUpper[out[std::size_t(k)] >> 4]);
        d[2 * k + 1] = QLatin1Char(kHexUpper[out[std::size_t(k)] & 15]);
    }
    return r;
}

QString ConvertGlyph(const QString &base, const FontConvSettings &s) { return GlyphConverter(s).convert(base); }

QString FormatDbLine(const QString &digits) { return Line(digits, false); }
QString FormatDataBLine(const QString &digits) { return Line(digits, true); }

QStringList BuildConvertedFont(const QString &digits, const FontConvSettings &s,
                               const std::function<void(int)> &progress) {
    QStringList out;
    out << QStringLiteral(";  Glyphcrafts  Ver.3   Convert Data  ") + s.date + QStringLiteral("  ") + s.time;
    out << QStringLiteral(";   Code: ") + CodeText(s.startCode) + QStringLiteral(" -- ") + CodeText(s.endCode);
    out << QStringLiteral(";");
    const int xbb = ConvXBytes(s.baseLayout, s.width), ybb = ConvYBytes(s.baseLayout, s.height);
    const int xbn = ConvXBytes(s.newLayout, s.width), ybn = ConvYBytes(s.newLayout, s.height);
    const int baseLen = 2 * xbb * ybb;
    // When the new layout has several bytes both across and down, each glyph spans several lines
    // and gets its own marker. Otherwise markers come only at codes that are multiples of 16.
    const bool everyMarker = xbn > 1 && ybn > 1;
    const int perGlyph = s.lineStyle == 2 || xbn == 1 || ybn == 1 ? 1 : (IsColumnLayout(s.newLayout) ? xbn : ybn);
    out.reserve(3 + (std::max(0, s.endCode - s.startCode) + 1) * (perGlyph + 1));
    const GlyphConverter convert(s);
    for (int c = s.startCode; c <= s.endCode; ++c) {
        if (c % 16 == 0 || everyMarker) out << QStringLiteral(";   ===== ") + CodeText(c) + QStringLiteral(" =====");
        // Maps codes 20h..FFh onto 50..99 percent; 100 is reported after the loop.
        if (progress) progress(50 + 50 * (c - 0x20) / 224);
        // Glyph c takes the slice starting at (c - startCode) * baseLen digits. Past the end of
        // digits, the slice is short or empty and converts to zero bytes.
        const QString g = convert.convert(digits.mid(qsizetype(baseLen) * (c - s.startCode), baseLen));
        if (s.lineStyle == 2) {
            out << QStringLiteral("HD ") + g + QStringLiteral("\t; ") + CodeText(c);
            continue;
        }
        const bool dataB = s.lineStyle == 1;
        if (xbn == 1 || ybn == 1) {
            out << Line(g, dataB) + QStringLiteral("\t; ") + CodeText(c);
        } else if (IsColumnLayout(s.newLayout)) {
            for (int k = 0; k < xbn; ++k) out << Line(g.mid(2 * k * ybn, 2 * ybn), dataB);
        } else {
            for (int r = 0; r < ybn; ++r) out << Line(g.mid(2 * r * xbn, 2 * xbn), dataB);
        }
    }
    if (progress) progress(100);
    return out;
}

}  // namespace vx
