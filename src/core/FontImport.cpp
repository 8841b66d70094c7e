#include "core/FontImport.h"

namespace vx {

int StoreImportGlyphs(const QStringList &glyphs, const RomAddress &tableAdr, int firstCell, int cell,
                      int bytesPerGlyph, int codePage, int fontType) {
    const std::uint32_t from = tableAdr.linear() + std::uint32_t((cell - firstCell) * bytesPerGlyph);
    const int stored = StoreGlyphsAt(RomPage, glyphs, from, bytesPerGlyph);
    for (int k = 0; k < stored; ++k, ++cell)
        if (codePage >= 0 && codePage <= kMaxCodePages && cell >= 0 && cell < 128 && fontType >= 0 && fontType < 4)
            GlyphMark[codePage][cell][fontType] = MarkChanged;
    return stored;
}

}  // namespace vx
