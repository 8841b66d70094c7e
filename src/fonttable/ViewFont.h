// The glyph table: layout and drawing of a code page or of the international
// sets in the main window's PicFont.
//
// The geometry (cell boxes, dot pixels, colours) is kept in plain functions so
// the mouse selection, the form printout and the tests compute the same
// positions the drawing uses.
#pragma once

#include "core/Glyph.h"
#include "core/SharedData.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace vx {

// ---- cell grid ------------------------------------------------------------
constexpr int kTableColumns = 16;
constexpr int kTableRows = 8;
constexpr int kTableCells = kTableColumns * kTableRows;
constexpr int kColumnPitch = 24;
constexpr int kRowPitch = 40;
constexpr int kBoxWidth = 21;   // x0 .. x0 + 20
constexpr int kBoxHeight = 37;  // y0 .. y0 + 36
// No cell is selected in the international view.
constexpr int kNoCell = 127;

// The top-left corner (x0, y0) of cell n's box.
inline QPoint CellOrigin(int cell) {
    return {kColumnPitch * (cell % kTableColumns) + 1, kRowPitch * (cell / kTableColumns) + 3};
}
inline QRect CellBox(int cell) { return {CellOrigin(cell), QSize(kBoxWidth, kBoxHeight)}; }

// ---- colours (as the picture stores them) ---------------------------------
inline constexpr QRgb kTableBack = 0xFFC0C0C0u;   // light grey background
inline constexpr QRgb kTableBoxSelected = 0xFF00FF00u; // green
inline constexpr QRgb kTableBoxRecent = 0xFF00FFFFu;   // cyan
inline constexpr QRgb kTableBoxPlain = 0xFFFFFFFFu;    // white
inline constexpr QRgb kTableDotBlue = 0xFF0000FFu;     // marks below MarkChanged
inline constexpr QRgb kTableDotRed = 0xFFFF0000u;      // MarkChanged and above

inline QRgb BoxColour(bool selected, int mark) {
    return selected ? kTableBoxSelected : mark == MarkRecent ? kTableBoxRecent : kTableBoxPlain;
}
inline QRgb DotColour(int mark) { return mark < MarkChanged ? kTableDotBlue : kTableDotRed; }

// Pixels between two dots: 2 for narrow (below 7) or low (below 17) glyphs.
struct DotPitch {
    int x = 1, y = 1;
};
inline DotPitch DotPitchOf(int width, int height) { return {width < 7 ? 2 : 1, height < 17 ? 2 : 1}; }

// The picture pixels of every set bit of a glyph drawn in `cell`: all eight
// bits of each of the xb * yb bytes, bits beyond the glyph included. Missing
// or non-hexadecimal digits read as 0. Layouts other than the four draw no dots.
std::vector<QPoint> GlyphDotPixels(int cell, const QString &glyphHex, int layout, const GlyphGeom &g);

// Draws one cell into a picture image: the box in its colour and the dots,
// clipped to the image.
void PaintFontCell(QImage &img, int cell, int mark, bool selected, const QString &glyphHex, int layout,
                   const GlyphGeom &g);

// ---- table layout ---------------------------------------------------------
// The cells a code page entry covers: first..last cell and whether the table
// shows the upper half (codes 80h..FFh, cell = code - 80h).
struct CodeRange {
    int first = 0x20, last = 0x20;
    bool upper = false;
};
CodeRange CodePageRange(const QString &codePageEntry);

// A registered six-digit address; a bank above 1Fh is taken as bank 0.
RomAddress RegisteredAddress(const QString &six);
// The address of the first glyph of code page cp (1..60) of set rom for a font type.
RomAddress CodePageTableAddress(int rom, int cp, int fontType);
// The address of slot (0..11) of international set (1..20); false when the
// set has no glyph there ("000000").
bool IntlSlotAddress(int rom, int set, int slot, int fontType, RomAddress &out);
// The address of the glyph in code page cell `cell` of a table starting at
// `table` with first cell `first`; false when it would lie past the image.
bool CodePageCellAddress(const RomAddress &table, int first, int cell, int bytesPerGlyph, RomAddress &out);

// Draws the cells first..last of a code page table into img: the glyph of
// cell c lies bytesPerGlyph * (c - first) bytes after table. Cells whose
// address would leave the image are not drawn. marks(c) gives each cell's
// mark, progress(c) is called before each cell. Returns the cells drawn.
std::vector<int> PaintCodePageCells(QImage &img, const RomAddress &table, int first, int last, int selCell,
                                    int layout, const GlyphGeom &g, const std::function<int(int)> &marks,
                                    const std::function<void(int)> &progress = {});

// ---- the main window's table ----------------------------------------------
// Lays out and draws code page CurCodePage (1..60) of font type FontType.
void DrawCodePageTable();
// Draws the international view (IntlPage) of font type FontType.
void DrawIntlCharTable();
// Draws the table the view state names: code page CurCodePage, or the
// international view (CurCodePage 0).
void DrawShownTable();
// Draws one cell of the shown table (selected when cell is SelCell) from the
// first BytesPerGlyph bytes of glyphHex, replacing what it showed.
void DrawFontCell(int cell, int mark, const QString &glyphHex);
// Whether the cell was drawn by the last table layout (and still shows).
bool TableCellDrawn(int cell);

}  // namespace vx
