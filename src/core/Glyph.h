// Glyph bytes of the open image and their dots: the model's glyph codec over
// the shared image and the geometry of the open set's font types.
#pragma once

#include "core/SharedData.h"
#include "model/GlyphCodec.h"

namespace vx {

// The geometry of font type f of the open set.
GlyphGeom GeomOf(int fontType);

// ReadGlyphHex and WriteGlyphHex over the shared image RomPage.
QString ReadGlyphHex(const RomAddress &a, int nBytes);
void WriteGlyphHex(const RomAddress &a, const QString &hex);

}  // namespace vx
