/*
 * Binds the model's glyph codec to the shared image and reads the font geometry of the open set;
 * EditImage is the single path by which a user edit reaches RomPage.
 */
#include "core/Glyph.h"

namespace vx {

GlyphGeom GeomOf(int f) {
    if (f < 0 || f > 3) return {};
    return {FontWidth[f], FontHeight[f], FontXBytes[f], FontYBytes[f]};
}

QString ReadGlyphHex(const RomAddress &a, int nBytes) { return ReadGlyphHex(RomPage, a, nBytes); }

void EditImage(const RomAddress &a, QStringView digits, const std::vector<Byte *> &marks, Byte state) {
    WriteGlyphHex(RomPage, a, digits);
    // Null mark pointers are skipped.
    for (Byte *m : marks)
        if (m) *m = state;
    RomEdited = true;
}

}  // namespace vx
