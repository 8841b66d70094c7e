#include "core/FontImport.h"

#include "core/Glyph.h"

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
    if (head == QStringLiteral("DB")) {
        rest += QLatin1Char(',');
        for (;;) {
            const int pos = int(rest.indexOf(QStringLiteral("H,")));
            if (pos < 2) break;
            acc += rest.mid(pos - 2, 2);
            rest = rest.mid(pos + 2).trimmed();
        }
    } else if (head == QStringLiteral(".DATA.B")) {
        rest += QLatin1Char(',');
        while (rest.startsWith(QStringLiteral("H'"))) {
            const int comma = int(rest.indexOf(QLatin1Char(',')));
            if (comma < 4) break;
            acc += rest.mid(2, 2);
            rest = rest.mid(comma + 1).trimmed();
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

int StoreImportGlyphs(const QStringList &glyphs, const RomAddress &tableAdr, int firstCell, int cell,
                      int bytesPerGlyph, int codePage, int fontType) {
    std::uint32_t lin = tableAdr.linear() + std::uint32_t((cell - firstCell) * bytesPerGlyph);
    int stored = 0;
    for (const QString &g : glyphs) {
        if (lin + std::uint32_t(bytesPerGlyph) > kImageBytes) break;
        const QByteArray d = g.toLatin1();
        std::memcpy(RomPage.data() + std::size_t(lin) * 2, d.constData(), std::size_t(2 * bytesPerGlyph));
        if (codePage >= 0 && codePage <= kMaxCodePages && cell >= 0 && cell < 128 && fontType >= 0 && fontType < 4)
            GlyphMark[codePage][cell][fontType] = MarkChanged;
        lin += bytesPerGlyph;
        ++cell;
        ++stored;
    }
    return stored;
}

}  // namespace vx
