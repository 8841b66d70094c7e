// Where the demo glyphs come from: which font serves a glyph height, how a
// code page's bytes map to Unicode (iconv), the characters of the
// international sets, and the fitting of a font glyph into a font type's cell.
#pragma once

#include "BitmapFont.h"

#include <QString>
#include <array>
#include <memory>

namespace mkdemo {

// How the codes of a registered code page are drawn, chosen by its name:
// "Alphanumeric" is ASCII, "Katakana" the JIS X 0201 kana set, a name that
// starts with PCnnn or WPCnnnn the IBM or Windows code page nnn, "NV User"
// has no glyphs (the NV user area is filled by the user or the printer).
struct CodePageKind {
    enum Kind { None, Ascii, Katakana, Iconv } kind = None;
    QString charset;  // iconv name for Iconv
};
CodePageKind KindOfCodePage(const QString &name);

// The twelve characters (in slot order 23h 24h 40h 5Bh 5Ch 5Dh 5Eh 60h 7Bh
// 7Ch 7Dh 7Eh) of a registered international set, by its name; nothing for
// an unknown name.
std::optional<std::array<char32_t, 12>> IntlCharacters(const QString &name);
extern const std::array<int, 12> IntlCodes;

// Unicode of one byte in an iconv charset; nothing for an undefined byte.
std::optional<char32_t> DecodeByte(const QString &charset, int byte);

class GlyphSource {
public:
    // Loads the fonts from the console font folder and the X11 misc folder.
    bool load(const QString &consoleDir, const QString &x11MiscDir, QString *error);

    // The source glyph of a Unicode character for cells of height h, with
    // block elements drawn when the font lacks them. Nothing when no font
    // covers it.
    std::optional<Bitmap> unicode(char32_t c, int h) const;
    // The JIS X 0201 glyph of byte b (kana at A1h-DFh) for cells of height h.
    std::optional<Bitmap> katakana(int b, int h) const;
    // The JIS X 0208 glyph of code hi,lo at 24 or 16 dots.
    std::optional<Bitmap> kanji(int hi, int lo, int size) const;

private:
    const BitmapFont *textFont(int h, bool boxDrawing) const;
    std::unique_ptr<BitmapFont> t24_, t16_, vga8_, box24_, box16_, box8_, fixed24_, fixed16_, fixed8_, rk24_, rk16_, kan24_, kan16_;
};

// Fits a source glyph into a w x h cell: top left, cut at the cell's edge.
// Box drawing and block characters (U+2500-U+259F) repeat their last column
// and row into a wider or higher cell, so lines keep joining. A half-dot cell
// takes source column c at column 2c, so no two dots of a row are adjacent.
Bitmap FitGlyph(const Bitmap &src, int w, int h, bool halfDot, char32_t c);

}  // namespace mkdemo
