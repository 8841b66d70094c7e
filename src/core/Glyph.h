// Glyph bytes of the open image and their dots: the model's glyph codec over
// the shared image and the geometry of the open set's font types.
#pragma once

#include "core/SharedData.h"
#include "model/GlyphCodec.h"

#include <QStringView>
#include <vector>

namespace vx {

// The geometry of font type f of the open set.
GlyphGeom GeomOf(int fontType);

// ReadGlyphHex over the shared image RomPage.
QString ReadGlyphHex(const RomAddress &a, int nBytes);

// An edit of the image by the user, the one way an edit changes RomPage:
// writes the digits over the image from a by the model's WriteGlyphHex (up
// to the end of the image, hexadecimal pairs only), gives each of the edited
// glyphs' marks the state and sets RomEdited, also when nothing was written.
// Loading, ROM receive and the Kanji tools change the image without being
// edits and write it directly.
void EditImage(const RomAddress &a, QStringView digits, const std::vector<Byte *> &marks = {}, Byte state = MarkNone);

}  // namespace vx
