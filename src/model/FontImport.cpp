/*
 * Cuts the digit stream of import source lines into fixed-size glyphs, completing at most one
 * glyph per line and padding a last partial glyph with F digits.
 */
#include "model/FontImport.h"

#include "model/FontSource.h"

#include <algorithm>

namespace vx {

QStringList CollectImportGlyphs(const QStringList &lines, int first, int maxGlyphs, int bytesPerGlyph,
                                const std::function<void(int)> &perLine) {
    QStringList glyphs;
    const int need = 2 * bytesPerGlyph;
    if (need <= 0 || maxGlyphs <= 0) return glyphs;
    QString acc;
    for (int line = std::max(first, 0); line < lines.size() && glyphs.size() < maxGlyphs; ++line) {
        if (perLine) perLine(int(glyphs.size()));
        acc += SourceLineDigits(lines[line], kImportLineRules);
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
