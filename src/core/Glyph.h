// Glyph bytes in the image and their dots, for the four glyph layouts.
#pragma once

#include "core/SharedData.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vx {

struct GlyphGeom {
    int w = 0, h = 0, xb = 0, yb = 0;  // dots across and down; byte positions across and down
    int bytes() const { return xb * yb; }
};
// The geometry of font type f of the open set.
GlyphGeom GeomOf(int fontType);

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

// GlyphHex of n bytes at a: the rest of the page, continued on the next page
// when fewer than 64 bytes remain. Past the end of the image "0" digits stand
// in (no dots); nothing outside the 32 banks is read.
QString ReadGlyphHex(const RomAddress &a, int nBytes);
// Writes hex digits at a, continuing across pages and banks; stops at the
// end of the image. Digits are upper-cased.
void WriteGlyphHex(const RomAddress &a, const QString &hex);

}  // namespace vx
