// The glyph codec: the bit order of glyph bytes in the four glyph layouts,
// written once (which dot each bit of each byte stands for), and the decoding
// and encoding of one glyph's bytes over an explicit geometry and image.
#pragma once

#include "model/RomImage.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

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

struct GlyphGeom {
    int w = 0, h = 0, xb = 0, yb = 0;  // dots across and down; byte positions across and down
    int bytes() const { return xb * yb; }
};

// The stored dot grid of one glyph, bits beyond the glyph included: in the
// column layouts xb columns of 8*yb rows, in the row layouts 8*xb columns of
// yb rows. Dot (x, y) is column x, row y, both from 0.
struct DotGrid {
    int cols = 0, rows = 0;
    std::vector<std::uint8_t> dots;
    DotGrid() = default;
    DotGrid(int c, int r) : cols(c), rows(r), dots(std::size_t(c) * r, 0) {}
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < cols && y < rows && dots[std::size_t(y) * cols + x]; }
    void set(int x, int y, bool on) {
        if (x >= 0 && y >= 0 && x < cols && y < rows) dots[std::size_t(y) * cols + x] = on;
    }
};

// The grid size a layout stores for a geometry.
DotGrid EmptyGrid(int layout, const GlyphGeom &g);
DotGrid DecodeGlyph(const QByteArray &bytes, int layout, const GlyphGeom &g);
QByteArray EncodeGlyph(const DotGrid &grid, int layout, const GlyphGeom &g);

QByteArray HexToBytes(const QString &hex);   // two digits per byte; bad digits read 0
QString BytesToHex(const QByteArray &bytes); // upper case

// The glyph hex of n bytes at a in image: the rest of the page, continued on
// the next page when fewer than 64 bytes remain. Past the end of the image
// "0" digits stand in (no dots); nothing outside the 32 banks is read.
QString ReadGlyphHex(const RomImage &image, const RomAddress &a, int nBytes);
// The one writer of digits into an image: writes hex over the image from a,
// two digits a byte, upper-cased, continuing across pages and banks. Digits
// that would lie past the image's last byte are left out, a pair that is not
// two hexadecimal digits leaves its byte as it is, and a lone last digit
// writes nothing, so the image holds hexadecimal digits only.
void WriteGlyphHex(RomImage &image, const RomAddress &a, QStringView hex);

}  // namespace vx
