// The bit order of glyph bytes in the four glyph layouts, written once: which
// dot each bit of each byte stands for.
#pragma once

#include <cstdint>

namespace vx {

enum GlyphLayoutKind : std::uint8_t { UpToDown = 0, DownToUp = 1, LeftToRight = 2, RightToLeft = 3 };

// The column layouts store a glyph as columns of bytes, each byte 8 dots down;
// the row layouts (any other value) as rows of bytes, each 8 dots across.
constexpr bool IsColumnLayout(int layout) { return layout == UpToDown || layout == DownToUp; }

// Dot (x, y), from the top left, and the bit of byte k it is: t = 0..7 counts
// the byte's dots from the top (column layouts) or the left (row layouts).
// Up-to-down and left-to-right keep the first dot in the top bit, the other
// two in the low bit. xb and yb are the glyph's bytes across and down.
struct GlyphBitDot {
    int x = 0, y = 0, bit = 0;
};
constexpr GlyphBitDot BitDotOf(int layout, int k, int t, int xb, int yb) {
    if (IsColumnLayout(layout)) return {k / yb, 8 * (k % yb) + t, layout == UpToDown ? 7 - t : t};
    return {8 * (k % xb) + t, k / xb, layout == LeftToRight ? 7 - t : t};
}

}  // namespace vx
