#include "core/Glyph.h"

namespace vx {

GlyphGeom GeomOf(int f) {
    if (f < 0 || f > 3) return {};
    return {FontWidth[f], FontHeight[f], FontXBytes[f], FontYBytes[f]};
}

QString ReadGlyphHex(const RomAddress &a, int nBytes) { return ReadGlyphHex(RomPage, a, nBytes); }

void EditImage(const RomAddress &a, QStringView digits, const std::vector<Byte *> &marks, Byte state) {
    if (a.inImage()) {
        std::uint32_t lin = a.linear();
        for (qsizetype i = 0; i + 1 < digits.size() && lin < kImageBytes; i += 2, ++lin) {
            const int hi = HexDigitValue(digits[i]), lo = HexDigitValue(digits[i + 1]);
            if (hi < 0 || lo < 0) continue;  // the image holds hexadecimal digits only
            char *d = RomPage.data() + std::size_t(lin) * 2;
            d[0] = kHexUpper[hi];
            d[1] = kHexUpper[lo];
        }
    }
    for (Byte *m : marks)
        if (m) *m = state;
    RomEdited = true;
}

}  // namespace vx
