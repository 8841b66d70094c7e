// Font source import into the shown code page table of the open image.
#pragma once

#include "core/SharedData.h"
#include "model/FontImport.h"

namespace vx {

// Stores the glyphs into the image from the address of cell `cell` of the
// table (tableAdr + (cell - firstCell) * bytesPerGlyph), one glyph after the
// other, and marks each stored cell MarkChanged in GlyphMark(codePage, cell,
// fontType): one edit (EditImage), which sets RomEdited also when nothing
// was stored. A glyph that would run past the end of the image is not
// stored, and nor is anything after it. Returns the number of glyphs stored.
int StoreImportGlyphs(const QStringList &glyphs, const RomAddress &tableAdr, int firstCell, int cell,
                      int bytesPerGlyph, int codePage, int fontType);

}  // namespace vx
