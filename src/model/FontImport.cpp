#include "model/FontImport.h"

#include "model/FontSource.h"
#include "model/Hex.h"

#include <algorithm>

namespace vx {

QString ImportLineDigits(const QString &line) {
    QString s = line.toUpper();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const qsizetype semi = s.indexOf(QLatin1Char(';'));
    if (semi >= 0) s.truncate(semi);
    // The line is taken apart in views of its one upper-case copy.
    const QStringView v = QStringView(s).trimmed();
    if (v.isEmpty()) return {};
    const SourceLineParts parts = SplitHead(v);
    const QStringView head = parts.head, rest = parts.rest;
    QString acc;
    qsizetype p = 0;
    const qsizetype n = rest.size();
    acc.reserve(n / 2 + 2);  // an item takes at least two characters a digit
    auto skipBlanks = [&] {
        while (p < n && rest[p].isSpace()) ++p;
    };
    if (head == u"DB") {
        for (;;) {
            const qsizetype pos = FindDbItemEnd(rest, p);
            if (pos < 0 || pos - p < 2) break;
            acc += rest.mid(pos - 2, 2);
            p = pos + 2;
            skipBlanks();
        }
    } else if (head == u".DATA.B") {
        // Items are H'xx up to the next comma; the line ends as if in a comma.
        while (p < n && rest.mid(p).startsWith(u"H'")) {
            qsizetype comma = rest.indexOf(QLatin1Char(','), p);
            if (comma < 0) comma = n;
            if (comma - p < 4) break;
            acc += rest.mid(p + 2, 2);
            p = comma + 1;
            skipBlanks();
        }
    } else if (head == u"HD") {
        if (n >= 2 && n % 2 == 0) acc = rest.toString();
    }
    // The image holds nothing but hexadecimal digits: a line with anything
    // else in its glyph digits is skipped whole.
    if (!IsHexText(acc)) return {};
    return acc;
}

QStringList CollectImportGlyphs(const QStringList &lines, int first, int maxGlyphs, int bytesPerGlyph,
                                const std::function<void(int)> &perLine) {
    QStringList glyphs;
    const int need = 2 * bytesPerGlyph;
    if (need <= 0 || maxGlyphs <= 0) return glyphs;
    QString acc;
    for (int line = std::max(first, 0); line < lines.size() && glyphs.size() < maxGlyphs; ++line) {
        if (perLine) perLine(int(glyphs.size()));
        acc += ImportLineDigits(lines[line]);
        if (acc.size() >= need) {
            glyphs << acc.left(need);
            acc = acc.mid(need).trimmed();
        }
    }
    if (glyphs.size() < maxGlyphs && !acc.isEmpty())
        glyphs << (acc + QString(288, QLatin1Char('F'))).left(need);
    return glyphs;
}

}  // namespace vx
