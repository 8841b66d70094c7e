#include "model/FontImport.h"

#include "model/Hex.h"

#include <algorithm>
#include <cstring>

namespace vx {

QString ImportLineDigits(const QString &line) {
    QString s = line.toUpper();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const int semi = int(s.indexOf(QLatin1Char(';')));
    if (semi >= 0) s.truncate(semi);
    s = s.trimmed();
    if (s.isEmpty()) return {};
    s += QStringLiteral("  ");
    const int blank = int(s.indexOf(QLatin1Char(' ')));
    const QString head = s.left(blank);
    QString rest = s.mid(blank + 1).trimmed();
    QString acc;
    // The items are walked with an index: cutting the rest of the line after
    // each item would copy a long line once per item.
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < rest.size() && rest[p].isSpace()) ++p;
    };
    if (head == QStringLiteral("DB")) {
        rest += QLatin1Char(',');
        for (;;) {
            const qsizetype pos = rest.indexOf(QStringLiteral("H,"), p);
            if (pos < 0 || pos - p < 2) break;
            acc += QStringView(rest).mid(pos - 2, 2);
            p = pos + 2;
            skipBlanks();
        }
    } else if (head == QStringLiteral(".DATA.B")) {
        rest += QLatin1Char(',');
        while (QStringView(rest).mid(p).startsWith(QStringLiteral("H'"))) {
            const qsizetype comma = rest.indexOf(QLatin1Char(','), p);
            if (comma - p < 4) break;
            acc += QStringView(rest).mid(p + 2, 2);
            p = comma + 1;
            skipBlanks();
        }
    } else if (head == QStringLiteral("HD")) {
        if (rest.size() >= 2 && rest.size() % 2 == 0) acc = rest;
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

int StoreGlyphsAt(RomImage &image, const QStringList &glyphs, std::uint32_t from, int bytesPerGlyph) {
    std::uint32_t lin = from;
    int stored = 0;
    for (const QString &g : glyphs) {
        if (lin + std::uint32_t(bytesPerGlyph) > kImageBytes) break;
        const QByteArray d = g.toLatin1();
        std::memcpy(image.data() + std::size_t(lin) * 2, d.constData(), std::size_t(2 * bytesPerGlyph));
        lin += bytesPerGlyph;
        ++stored;
    }
    return stored;
}

}  // namespace vx
