// Hexadecimal digits: the one table every reader and writer of digit text
// uses, for bytes from files, from the printer and from the image itself.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace vx {

namespace hex_detail {
struct Table {
    signed char v[256];
    constexpr Table() : v() {
        for (int i = 0; i < 256; ++i) v[i] = -1;
        for (int i = 0; i < 10; ++i) v['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            v['A' + i] = static_cast<signed char>(10 + i);
            v['a' + i] = static_cast<signed char>(10 + i);
        }
    }
};
inline constexpr Table kTable;
}  // namespace hex_detail

// Upper-case digits by value.
inline constexpr char kHexUpper[] = "0123456789ABCDEF";

// The value of a hexadecimal digit (either case), -1 for any other
// character; c is a byte or a UTF-16 unit (anything past 255 is no digit).
constexpr int HexDigitValue(int c) { return c >= 0 && c < 256 ? hex_detail::kTable.v[c] : -1; }
constexpr int HexDigitValue(char c) { return hex_detail::kTable.v[static_cast<unsigned char>(c)]; }

// All n characters are hexadecimal digits.
constexpr bool AllHexDigits(const char *p, std::size_t n) {
    int acc = 0;
    for (std::size_t i = 0; i < n; ++i) acc |= hex_detail::kTable.v[static_cast<unsigned char>(p[i])];
    return acc >= 0;  // any -1 sets the sign bit
}

// The byte of two digits; a character that is no digit counts 0.
constexpr int HexPairValue(char hi, char lo) {
    const int h = HexDigitValue(hi), l = HexDigitValue(lo);
    return ((h < 0 ? 0 : h) << 4) | (l < 0 ? 0 : l);
}

// A byte from two digit characters read by their leading hexadecimal digits:
// none gives 0, a lone first digit its own value. Pass -1 for a missing
// second character.
constexpr int LeadingHexByte(int c0, int c1) {
    const int h = HexDigitValue(c0), l = HexDigitValue(c1);
    return h < 0 ? 0 : l < 0 ? h : (h << 4) | l;
}

// The same for the characters of a text.
inline int HexDigitValue(QChar c) { return HexDigitValue(int(c.unicode())); }
inline int HexPairValue(QChar hi, QChar lo) {
    const int h = HexDigitValue(hi), l = HexDigitValue(lo);
    return ((h < 0 ? 0 : h) << 4) | (l < 0 ? 0 : l);
}
// Every character of t is a hexadecimal digit (an empty text is).
inline bool IsHexText(const QString &t) {
    for (QChar c : t)
        if (HexDigitValue(c) < 0) return false;
    return true;
}

// Writes v (0..255) as two upper-case digits.
inline void PutHexByte(char *&o, int v) {
    *o++ = kHexUpper[(v >> 4) & 15];
    *o++ = kHexUpper[v & 15];
}

}  // namespace vx
