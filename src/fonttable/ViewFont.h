// The glyph table: layout and drawing of a code page or of the international
// sets in the main window's PicFont.
#pragma once

namespace vx {

// Lays out and draws the code page CurCodePage of font type FontType (the
// first present code page when none is chosen) as the 16 x 8 table.
void DrawCodePageTable();
// Draws the international view (IntlPage) of font type FontType.
void DrawIntlCharTable();

}  // namespace vx
