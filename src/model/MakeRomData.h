// The ROM font data editor's arithmetic and texts, over explicit arguments:
// the ROM size table, addresses modulo the ROM size, the preview geometry and
// glyph bytes, the text locators, the hex search and the trimming of the
// rows a registration writes.
#pragma once

#include "model/RomImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vx {

// ---- ROM size -------------------------------------------------------------
// The ROM size code (0..8) names 8 KiB times 2 to the power of the code; the
// captions name it in bits.
struct RomSizeInfo {
    QString caption;        // "64K" .. "16M"
    QString range;          // "0h => 001FFFh"
    int maxPage = 31;       // last 256-byte page, counted across banks
    int shownDigits = 4;    // address digits 0..shownDigits-1 have a spinner
    int topMax = 1;         // range of the top shown digit: 0..topMax
    std::uint32_t bytes() const { return std::uint32_t(maxPage + 1) * 256u; }
};
// Character 3 of a FlagsRow; anything but a digit 0..8 reads as 0.
int RomSizeCodeOf(const QString &flagsRow);
RomSizeInfo RomSizeOf(int code);

// ---- addresses ------------------------------------------------------------
// Six hexadecimal digits, element 0 the least significant: 5..4 bank,
// 3..2 page, 1..0 offset.
using AddrDigits = std::array<int, 6>;
std::uint32_t DigitsToLinear(const AddrDigits &d);
AddrDigits LinearToDigits(std::uint32_t a);
// (a + delta) modulo the ROM size; a itself may lie beyond it.
std::uint32_t StepAddress(std::uint32_t a, std::int64_t delta, std::uint32_t romBytes);
// Six digits text (digit 5 first) to an address; non-hexadecimal digits read 0.
std::uint32_t AddressOfText(const QString &six);
// Six upper-case digits, bank first.
QString AddressText(std::uint32_t a);
// One upper-case hexadecimal digit (the low four bits of v).
QString HexDigitText(int v);

// The add offset of three digits (digit 2 first in value): raw 0..4095,
// +raw up to 800h, raw - 4096 above it.
int SignedOffset(int raw);
// "+010h", "-001h" (the add buttons' caption) and "+16 bytes".
QString OffsetCaption(int offset);
QString OffsetCountText(int offset);

// ---- glyph preview --------------------------------------------------------
// One font type's group of the GeometryRow: width, height, bytes across,
// bytes down, each the decimal value of two digits (bad digits read 0).
struct PreviewGeom {
    int w = 0, h = 0, x = 0, y = 0;
    int bytes() const { return x * y; }
};
PreviewGeom PreviewGeometry(const QString &geometryRow, int fontType);
// n bytes of the image from address a, continuing across pages and banks;
// the result is shorter when the image ends first (nothing past 1FFFFFh is
// read).
QByteArray ImageBytes(const RomImage &img, std::uint32_t a, int n);
// ---- text locators --------------------------------------------------------
struct LocatorView {
    QString text;  // printable bytes as characters, others as "."
    QString hex;   // two upper-case digits and a blank per byte
};
LocatorView LocatorBytes(const RomImage &img, std::uint32_t a, int n);
// A location row: six address digits and the length as two decimal digits.
// An empty row reads as "00000000".
struct LocatorRow {
    std::uint32_t address = 0;
    int length = 0;      // 0..20
    bool located = false; // neither empty nor "00000000"
};
LocatorRow ParseLocatorRow(const QString &row);
// The location row that a registration builds from the locator controls as
// they show a row: six upper-case digits of the address modulo the ROM size
// and the length as two digits when located, else "".
QString LocatorRowOfControls(const QString &row, std::uint32_t romBytes);

// ---- hex search -----------------------------------------------------------
// The pattern as typed: upper-cased and trimmed. Empty or of odd length means
// no search at all.
QString SearchPattern(const QString &typed);
// The first address from `start` on at which the pattern's bytes lie wholly
// inside the ROM size; a pattern with a character that is no hexadecimal
// digit never matches. Digits compare by value, whatever their case.
std::optional<std::uint32_t> HexSearch(const RomImage &img, const QString &pattern, std::uint32_t start,
                                       std::uint32_t romBytes);
// Where the next search starts: from the top, or one byte after the last hit
// (wrapping to the top past the ROM size).
std::uint32_t SearchStart(bool fromTop, std::uint32_t lastHit, std::uint32_t romBytes);

// ---- registration ---------------------------------------------------------
// The two-digit set number used in messages ("01".."64").
QString SetNumberText(int n);
// Trailing zero groups stand for absent font types: a code page row loses
// trailing "000000", an international row trailing 72 "0", a geometry row
// trailing "00000000".
QString TrimCodePageRow(const QString &row);
QString TrimIntlCharRow(const QString &row);
QString TrimGeometryRow(const QString &row);
// Row `row` (1..97) of a set as a registration writes it: a code page or
// international row, and the geometry row, trimmed as above; any other row
// as it is given.
QString RegisteredRowText(int row, const QString &text);
}  // namespace vx
