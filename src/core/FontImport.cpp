/*
 * Writes imported glyphs into the shared image as one edit: it gathers the hex digits and the
 * marks of all the cells, then calls EditImage once. The start address comes from the cell's
 * offset: with 24 bytes per glyph and cell - firstCell = 3, writing starts 72 bytes after the
 * table.
 */
#include "core/FontImport.h"

#include "core/Glyph.h"

namespace vx {

int StoreImportGlyphs(const QStringList &glyphs, const RomAddress &tableAdr, int firstCell, int cell,
                      int bytesPerGlyph, int codePage, int fontType) {
    const std::uint32_t from = tableAdr.linear() + std::uint32_t((cell - firstCell) * bytesPerGlyph);
    QString digits;
    std::vector<Byte *> marks;
    int stored = 0;
    for (const QString &g : glyphs) {
        // The check uses the end of the next glyph, so a glyph that would cross the image end is
        // left out, and so is every glyph after it.
        if (from + std::uint32_t((stored + 1) * bytesPerGlyph) > kImageBytes) break;
        // Two hex digits per byte. A shorter glyph string adds fewer digits, and later glyphs then
        // shift toward it.
        digits += QStringView(g).left(2 * bytesPerGlyph);
        const int c = cell + stored;
        // Cells outside the mark table are still stored but get no mark.
        if (codePage >= 0 && codePage <= kMaxCodePages && c >= 0 && c < 128 && fontType >= 0 && fontType < 4)
            marks.push_back(&GlyphMark[codePage][c][fontType]);
        ++stored;
    }
    EditImage(RomAddress::fromLinear(from), digits, marks, MarkChanged);
    return stored;
}

}  // namespace vx
