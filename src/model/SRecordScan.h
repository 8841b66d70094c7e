// The line scanner the S-record readers share: a data record's line end is
// found and its digits checked in one pass, 16 characters at a time; any
// other line is only measured, and left to the reader's per-line code.
#pragma once

#include "model/Hex.h"
#include "model/HexKernels.h"

#include <cstddef>

namespace vx {

inline bool IsSRecordLineEnd(char c) { return c == '\n' || c == '\r'; }

// The first position from i on (below n) that holds no hexadecimal digit of
// either case, n when there is none; 16 characters at a time except on a forced
// Plain vector path.
inline std::size_t FirstNonHexDigit(const char *s, std::size_t i, std::size_t n) {
#if VX_HEX_VECTORS
    if (ScanHexVectors())
        for (; i + 16 <= n; i += 16) {
            HexChars16 value, good = AllHexGood16();
            ClassifyHexDigits(LoadHexChars16(s + i), value, good);
            if (const int other = HexOtherBits16(good)) return i + std::size_t(__builtin_ctz(unsigned(other)));
        }
#endif
    while (i < n && HexDigitValue(s[i]) >= 0) ++i;
    return i;
}

// The first CR or LF from i on (below n), n when there is none.
inline std::size_t FindSRecordLineEnd(const char *s, std::size_t i, std::size_t n) {
    while (i < n && !IsSRecordLineEnd(s[i])) ++i;
    return i;
}

// The line that begins at pos (below n) ends at the position returned (its
// CR or LF, or n). A line that begins with "S" and a type digit from '1' to
// lastDataType is scanned in one pass; digitsChecked tells that everything
// after its type, up to its end, is hexadecimal digits. For any other line
// (a blank, a stray character, another record type) digitsChecked is false
// and the reader's per-line code decides.
inline std::size_t ScanSRecordLine(const char *s, std::size_t pos, std::size_t n, char lastDataType,
                                   bool &digitsChecked) {
    digitsChecked = false;
    if (n - pos >= 2 && s[pos] == 'S' && s[pos + 1] >= '1' && s[pos + 1] <= lastDataType) {
        const std::size_t e = FirstNonHexDigit(s, pos + 2, n);
        if (e == n || IsSRecordLineEnd(s[e])) {
            digitsChecked = true;
            return e;
        }
        return FindSRecordLineEnd(s, e, n);
    }
    return FindSRecordLineEnd(s, pos, n);
}

// Where the next line begins after a line that ends at e: past its CR, LF or
// CR LF.
inline std::size_t NextSRecordLine(const char *s, std::size_t e, std::size_t n) {
    if (e >= n) return n;
    return s[e] == '\r' && e + 1 < n && s[e + 1] == '\n' ? e + 2 : e + 1;
}

}  // namespace vx
