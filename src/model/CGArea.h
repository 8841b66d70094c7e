// The CG (Kanji) area of the ROM image: one 128-byte slot per two-byte code
// in banks 8 to 31, the 24x24 and 16x16 glyph codec for the four glyph
// layouts, and the language marker in the last three bytes of the image.
// Plain functions over explicit arguments; no window.
#pragma once

#include "model/RomImage.h"

#include <array>

namespace vx {

// A dot grid indexed [x][y], x from the left and y from the top. A 24x24
// glyph uses dots 0..23 and a 16x16 glyph dots 0..15; index 24 (16) in either
// direction is scratch for the rolls and turns.
using CGGrid = std::array<std::array<Byte, 25>, 25>;

constexpr int kCG24Bytes = 72;       // slot bytes 0..71
constexpr int kCG16Bytes = 32;       // slot bytes 96..127
constexpr int kCG16SlotByte = 96;
constexpr int kCGSlotBytes = 128;
constexpr int kCGFirstBank = 8;      // first bytes 20h..7Fh fill banks 8..31
constexpr int kCGCodeCount = 96 * 128;  // first bytes 20h..7Fh x second bytes 00h..7Fh

// Glyph bytes of a glyph of n x n dots (n = 24 or 16).
constexpr int CGGlyphBytes(int n) { return n == 24 ? kCG24Bytes : kCG16Bytes; }

// The slot of code (hi, lo): hi x 4000h + lo x 80h.
inline RomAddress CGSlotAddress(int hi, int lo) {
    return {hi / 4, (hi % 4) * 64 + lo / 2, (lo % 2) * 128};
}
// The code whose 16x16 glyph carries the language marker in its last bytes;
// it is decoded like any other but never encoded.
constexpr bool IsMarkerCode(int hi, int lo) { return hi == 0x7F && lo == 0x7F; }

// The digits of a code's glyphs in the page text: the 24x24 glyph is 144
// digits, the 16x16 glyph 64 digits. A glyph never crosses a page.
inline const char *CG24Digits(const RomImage &img, int hi, int lo) { return img.digits(CGSlotAddress(hi, lo)); }
inline char *CG24Digits(RomImage &img, int hi, int lo) { return img.digits(CGSlotAddress(hi, lo)); }
inline const char *CG16Digits(const RomImage &img, int hi, int lo) {
    return img.digits(CGSlotAddress(hi, lo)) + 2 * kCG16SlotByte;
}
inline char *CG16Digits(RomImage &img, int hi, int lo) { return img.digits(CGSlotAddress(hi, lo)) + 2 * kCG16SlotByte; }

// Sets dots 0..n-1 of g from the glyph's digits (either case) in the glyph
// layout; a digit pair that is not hexadecimal reads by its leading digits.
// Scratch cells are left alone.
void DecodeCGGlyph(const char *digits, int n, int layout, CGGrid &g);
// The glyph's digits (upper case, 2 x CGGlyphBytes(n)) from dots 0..n-1 of
// g; any non-zero dot counts as set.
void EncodeCGGlyph(const CGGrid &g, int n, int layout, char *out);
// Replaces the stored digits with fresh ones when they differ (compared as
// text, letter case included). Returns whether anything was written.
bool StoreCGDigits(char *stored, const char *fresh, int nDigits);

// The language marker: 00h/01h/02h (Japanese, Chinese, Korean), 55h, AAh in
// 1FFFFDh..1FFFFFh. Written as upper-case digits.
enum CGLanguage : int { CGJapanese = 0, CGChinese = 1, CGKorean = 2 };
void WriteLanguageMarker(RomImage &img, int language);
// The language digit (the second digit of byte 1FFFFDh) as the character
// the image holds.
char LanguageDigit(const RomImage &img);

}  // namespace vx
