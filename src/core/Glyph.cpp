#include "core/Glyph.h"

namespace vx {

GlyphGeom GeomOf(int f) {
    if (f < 0 || f > 3) return {};
    return {FontWidth[f], FontHeight[f], FontXBytes[f], FontYBytes[f]};
}

QString ReadGlyphHex(const RomAddress &a, int nBytes) { return ReadGlyphHex(RomPage, a, nBytes); }

void WriteGlyphHex(const RomAddress &a, const QString &hex) { WriteGlyphHex(RomPage, a, hex); }

}  // namespace vx
