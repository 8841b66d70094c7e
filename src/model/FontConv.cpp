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

int ConvXBytes(int layout, int width) { return IsColumnLayout(layout) ? width : (width + 7) / 8; }
int ConvYBytes(int layout, int height) { return IsColumnLayout(layout) ? (height + 7) / 8 : height; }

QString ConvLineDigits(const QString &line) {
    QString s = line.toUpper().trimmed();
    const int semi = int(s.indexOf(QLatin1Char(';')));
    if (semi >= 0) s.truncate(semi);
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s = s.trimmed() + QLatin1Char(' ');
    const int blank = int(s.indexOf(QLatin1Char(' ')));
    const QString head = s.left(blank);
    QString r = s.mid(blank + 1).trimmed();
    QString acc;
    if (head == QStringLiteral("HD")) {
        if (r.size() % 2 == 0) acc = r;
    } else if (head == QStringLiteral("DB")) {
        // Items end in "H,"; after each the rest is taken from its first non-blank.
        r += QLatin1Char(',');
        qsizetype p = 0;
        for (;;) {
            const qsizetype pos = r.indexOf(QLatin1String("H,"), p);
            if (pos < 0 || pos - p < 2) break;
            acc += QStringView(r).mid(pos - 2, 2);
            p = pos + 2;
            while (p < r.size() && r[p] == QLatin1Char(' ')) ++p;
        }
    } else if (head == QStringLiteral(".DATA.B")) {
        r += QLatin1Char(',');
        qsizetype p = 0;
        while (QStringView(r).mid(p).startsWith(QLatin1String("H'"))) {
            const qsizetype comma = r.indexOf(QLatin1Char(','), p);
            if (comma - p < 4) break;
            acc += QStringView(r).mid(comma - 2, 2);
            p = comma + 1;
            while (p < r.size() && r[p] == QLatin1Char(' ')) ++p;
        }
    }
    if (!IsHexText(acc)) return {};
    return acc;
}

QString CollectConvDigits(const QStringList &lines, int first, const std::function<void(int)> &progress) {
    QString d;
    const int n = int(lines.size());
    for (int i = std::max(first, 0); i < n; ++i) {
        if (progress) progress(10 + 40 * i / n);
        d += ConvLineDigits(lines[i]);
        if (d.size() > 30000) break;
    }
    return d;
}

QString ConvertGlyph(const QString &base, const FontConvSettings &s) {
    const int w = std::clamp(s.width, 1, 16), h = std::clamp(s.height, 1, 32);
    std::array<std::array<bool, 16>, 32> dot{};  // dot[y][x]
    const int xbb = ConvXBytes(s.baseLayout, w), ybb = ConvYBytes(s.baseLayout, h);
    for (int k = 0; k < xbb * ybb; ++k) {
        const int v = PairValue(base, 2 * k);
        for (int t = 0; t < 8; ++t) {
            const GlyphBitDot p = BitDotOf(s.baseLayout, k, t, xbb, ybb);
            if (p.x < w && p.y < h) dot[p.y][p.x] = (v >> p.bit) & 1;
        }
    }
    const int xbn = ConvXBytes(s.newLayout, w), ybn = ConvYBytes(s.newLayout, h);
    QString out;
    out.reserve(2 * xbn * ybn);
    for (int k = 0; k < xbn * ybn; ++k) {
        int v = 0;
        for (int t = 0; t < 8; ++t) {
            const GlyphBitDot p = BitDotOf(s.newLayout, k, t, xbn, ybn);
            if (p.x < w && p.y < h && dot[p.y][p.x]) v |= 1 << p.bit;
        }
        out += QLatin1Char(kHexUpper[v >> 4]);
        out += QLatin1Char(kHexUpper[v & 15]);
    }
    return out;
}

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
    const bool everyMarker = xbn > 1 && ybn > 1;
    const int perGlyph = s.lineStyle == 2 || xbn == 1 || ybn == 1 ? 1 : (IsColumnLayout(s.newLayout) ? xbn : ybn);
    out.reserve(3 + (std::max(0, s.endCode - s.startCode) + 1) * (perGlyph + 1));
    for (int c = s.startCode; c <= s.endCode; ++c) {
        if (c % 16 == 0 || everyMarker) out << QStringLiteral(";   ===== ") + CodeText(c) + QStringLiteral(" =====");
        if (progress) progress(50 + 50 * (c - 0x20) / 224);
        const QString g = ConvertGlyph(digits.mid(qsizetype(baseLen) * (c - s.startCode), baseLen), s);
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
