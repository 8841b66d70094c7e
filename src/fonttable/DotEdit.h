// The dot editor's model: the dot matrix of one glyph and the editor's
// commands over it, as plain functions so they need no window.
#pragma once

#include "core/Glyph.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <vector>

namespace vx {

// Dot(x, y) for x 0..16 and y 0..32: 1..W x 1..H is the glyph, the rest of
// 1..16 x 1..32 holds the stored bits beyond it (they survive painting and
// the geometric commands), column 0 and row 0 are scratch for the shifts.
struct DotMatrix {
    static constexpr int kCols = 17, kRows = 33;
    std::array<std::array<Byte, kRows>, kCols> d{};
    Byte &operator()(int x, int y) { return d[std::size_t(x)][std::size_t(y)]; }
    Byte operator()(int x, int y) const { return d[std::size_t(x)][std::size_t(y)]; }
    void clear() { d = {}; }
    bool operator==(const DotMatrix &o) const = default;
};

// The geometry and layout a glyph is edited under.
struct EditGeom {
    int w = 0, h = 0, xb = 0, yb = 0, layout = 0;
    int bytes() const { return xb * yb; }
    GlyphGeom glyph() const { return {w, h, xb, yb}; }
};
// Font type f of the open set under GlyphLayout, width and height kept
// within the matrix (16 x 32).
EditGeom EditGeomOf(int fontType);

// Clears the whole matrix and sets the dots of the first N bytes of hex
// (missing digits read as 0); a longer text (a clipboard) is cut.
void DecodeDots(DotMatrix &m, const QString &hex, const EditGeom &g);
// The N glyph bytes of the matrix in storage order, upper-case hex.
QString EncodeDots(const DotMatrix &m, const EditGeom &g);
// The clipboard text of a copy: EncodeDots padded with "0" to 128 digits.
QString CopyDots(const DotMatrix &m, const EditGeom &g);

// Every element of 1..16 x 1..32 becomes 0, bits beyond the glyph too.
void DeleteDots(DotMatrix &m);
// These work on 1..w x 1..h only.
void ReverseDots(DotMatrix &m, int w, int h);  // set <-> clear
void InvertDots(DotMatrix &m, int w, int h);   // turn by 180 degrees
void HTurnDots(DotMatrix &m, int w, int h);    // mirror left to right
void VTurnDots(DotMatrix &m, int w, int h);    // mirror top to bottom
void ShiftUp(DotMatrix &m, int w, int h);      // row 1 wraps to row h
void ShiftDown(DotMatrix &m, int w, int h);    // row h wraps to row 1
void ShiftLeft(DotMatrix &m, int w, int h);    // column 1 wraps to column w
void ShiftRight(DotMatrix &m, int w, int h);   // column w wraps to column 1

// The cells a half-dot model refuses: in each row, the 2nd, 4th, ... dot of
// every run of adjacent set dots (1-based x, y). Empty = acceptable.
std::vector<QPoint> HalfDotMarks(const DotMatrix &m, int w, int h);

// ---- drawing --------------------------------------------------------------
inline const QColor kGridGreen{0, 255, 0};
inline const QColor kDotRed{255, 0, 0};
inline const QColor kDotWhite{255, 255, 255};
inline const QColor kMarkBlue{0, 0, 255};
constexpr int kGridWidth = 169, kGridHeight = 329;      // 16 x 32 cells of 10 pixels
constexpr int kPreviewWidth = 25, kPreviewHeight = 41;  // one pixel per dot

// Cell scale: 2 for narrow (w < 9) or short (h < 17) glyphs, else 1.
inline int MagOfWidth(int w) { return w < 9 ? 2 : 1; }
inline int MagOfHeight(int h) { return h < 17 ? 2 : 1; }

// The pixel rectangle of cell (x, y), 1-based, inside its grid lines.
QRect CellRect(int x, int y, int magX, int magY);
// Fills one cell of the grid image.
void FillCell(QImage &grid, int x, int y, int magX, int magY, const QColor &c);
// The whole edit grid: green, with a red or white cell per glyph dot.
void DrawGrid(QImage &grid, const DotMatrix &m, int w, int h, int magX, int magY);
// A preview: white, one blue pixel at (magX*x, magY*y) per set glyph dot.
void DrawPreview(QImage &pic, const DotMatrix &m, int w, int h, int magX, int magY);

}  // namespace vx
