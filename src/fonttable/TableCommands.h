// The glyph table commands as plain functions over the shared data: hit
// testing, glyph addresses of cells, marks, and the byte work of Delete,
// Copy and Paste. The menu handlers (FontTableHandlers.cpp) call these and
// keep to menus, status texts and drawing.
#pragma once

#include "core/SharedData.h"

#include <QString>

namespace vx {

// The cell under a press at (x, y) in picture pixels by position alone, or
// -1 when the press lies outside the 16 x 8 grid. Whether the cell is drawn
// is tested separately.
int CellAt(double x, double y);

// Whether the table shows the international view (CurCodePage 0).
inline bool IntlView() { return CurCodePage == 0; }

// The mark of a cell of the shown table, or nullptr when the cell stands for
// no glyph (cell 127 or a column beyond the twelve slots of the international
// view, a set beyond 20, no code page).
Byte *CellMark(int cell);

// The glyph address of a cell of the shown table; false when it has none.
bool CellGlyphAddress(int cell, RomAddress &out);

// Whether SelCell is a drawn cell that a command may act on.
bool HasSelection();

// The code text of the selected cell for the dot editor's title: "41h" (lower
// half), "A1h" (upper half, cell 21h), or the slot's code in the
// international view ("23h" .. "7Eh").
QString EditCodeText(int cell, bool intlView, bool lowerHalf);

// The clipboard text of n bytes at a: their digits (upper case) followed by
// 128 "0" digits. Only bytes inside the image are taken.
QString CopyGlyphText(const RomAddress &a, int n);

// Redraw of Fonts: marks MarkRecent of the shown code page (every cell) or of
// every international set and slot, for FontType, become MarkChanged.
void PromoteRecentMarks();

// Whether international set n (1..20) is present in the open set's PresenceRow.
bool IntlSetPresent(int n);

}  // namespace vx
