#include "model/CGArea.h"

#include "model/Hex.h"

#include <cstring>

namespace vx {

namespace {
// The glyph layouts: 0 up to down, 1 down to up (column scan, one column
// per byte group), 2 left to right, 3 right to left (row scan, one row per
// group). Layouts 0 and 2 keep the first dot in bit 7, layouts 1 and 3 in bit 0.
inline bool RowScan(int layout) { return layout == 2 || layout == 3; }
inline bool FirstDotInBit0(int layout) { return layout == 1 || layout == 3; }

// Each byte with its bit order reversed.
constexpr std::array<Byte, 256> MakeReversedBits() {
    std::array<Byte, 256> t{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int b = 0; b < 8; ++b) r |= ((v >> b) & 1) << (7 - b);
        t[std::size_t(v)] = Byte(r);
    }
    return t;
}
constexpr std::array<Byte, 256> kReversedBits = MakeReversedBits();
}  // namespace

void DecodeCGGlyph(const char *digits, int n, int layout, CGGrid &g) {
    const int groups = n / 8;  // bytes per column (or row)
    const int bytes = CGGlyphBytes(n);
    const bool rows = RowScan(layout), bit0 = FirstDotInBit0(layout);
    for (int k = 0; k < bytes; ++k) {
        const int v = LeadingHexByte(static_cast<unsigned char>(digits[2 * k]),
                                     static_cast<unsigned char>(digits[2 * k + 1]));
        const int line = k / groups, first = 8 * (k % groups);
        for (int b = 0; b < 8; ++b) {
            const Byte dot = Byte((bit0 ? v >> b : v >> (7 - b)) & 1);
            if (rows) g[std::size_t(first + b)][std::size_t(line)] = dot;
            else g[std::size_t(line)][std::size_t(first + b)] = dot;
        }
    }
}

void EncodeCGGlyph(const CGGrid &g, int n, int layout, char *out) {
    const int groups = n / 8;
    const int bytes = CGGlyphBytes(n);
    const bool rows = RowScan(layout), bit0 = FirstDotInBit0(layout);
    for (int k = 0; k < bytes; ++k) {
        const int line = k / groups, first = 8 * (k % groups);
        int v = 0;
        // Branch-free: glyph dots are as good as random to the branch predictor.
        if (rows) {
            for (int b = 0; b < 8; ++b) v |= int(g[std::size_t(first + b)][std::size_t(line)] != 0) << (7 - b);
        } else {
            const Byte *column = g[std::size_t(line)].data() + first;
            for (int b = 0; b < 8; ++b) v |= int(column[b] != 0) << (7 - b);
        }
        if (bit0) v = kReversedBits[v];
        out[2 * k] = kHexUpper[v >> 4];
        out[2 * k + 1] = kHexUpper[v & 15];
    }
}

bool StoreCGDigits(char *stored, const char *fresh, int nDigits) {
    if (std::memcmp(stored, fresh, std::size_t(nDigits)) == 0) return false;
    std::memcpy(stored, fresh, std::size_t(nDigits));
    return true;
}

void WriteLanguageMarker(RomImage &img, int language) {
    char *m = img.page(kBanks - 1, kPages - 1) + kPageDigits - 6;
    m[0] = '0';
    m[1] = kHexUpper[language & 15];
    std::memcpy(m + 2, "55AA", 4);
}

char LanguageDigit(const RomImage &img) { return img.page(kBanks - 1, kPages - 1)[kPageDigits - 5]; }

}  // namespace vx
