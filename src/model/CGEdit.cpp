/*
 * Edits a glyph's dot grid in place and fills the CG area of a RomImage. The grid commands touch
 * dots 0..n-1 only, but the swaps, turns and rolls use row, column or cell n of the same grid as
 * scratch, so whatever was there is lost. The code steppers move a first/second byte pair, and
 * FillCGArea writes digit pairs straight into page text.
 */
#include "model/CGEdit.h"

#include "model/Hex.h"

#include <cstring>

namespace vx {

namespace {
inline Byte &At(CGGrid &g, int x, int y) { return g[std::size_t(x)][std::size_t(y)]; }
inline Byte At(const CGGrid &g, int x, int y) { return g[std::size_t(x)][std::size_t(y)]; }

// Exchanges two cells through the swap cell (n, n).
inline void Exchange(CGGrid &g, int n, int x1, int y1, int x2, int y2) {
    // Cell (n, n) is overwritten on every call and keeps the first cell's old dot afterwards.
    At(g, n, n) = At(g, x1, y1);
    At(g, x1, y1) = At(g, x2, y2);
    At(g, x2, y2) = At(g, n, n);
}
}  // namespace

void CGDelete(CGGrid &g, int n) {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) At(g, x, y) = 0;
}

void CGCopy(const CGGrid &g, CGGrid &clip, int n) {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) At(clip, x, y) = At(g, x, y);
}

void CGPaste(CGGrid &g, const CGGrid &clip, int n, int mode) {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            // Both dots reduce to 0 or 1 first, so any non-zero value counts as set; any mode
            // other than PasteOr or PasteAnd copies as PSET does.
            const Byte c = At(clip, x, y) ? 1 : 0, d = At(g, x, y) ? 1 : 0;
            At(g, x, y) = mode == PasteOr ? (c | d) : mode == PasteAnd ? (c & d) : c;
        }
}

void CGReverse(CGGrid &g, int n) {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) At(g, x, y) = At(g, x, y) ? 0 : 1;
}

void CGTurnH(CGGrid &g, int n) {
    // For n = 24, H = 11: columns 0..11 swap with 23..12 once each; going past H would swap every
    // pair back.
    const int L = n - 1, H = n / 2 - 1;
    for (int x = 0; x <= H; ++x)
        for (int y = 0; y <= L; ++y) Exchange(g, n, x, y, L - x, y);
}

void CGTurnV(CGGrid &g, int n) {
    const int L = n - 1, H = n / 2 - 1;
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= L; ++x) Exchange(g, n, x, y, x, L - y);
}

void CGTurn180(CGGrid &g, int n) {
    const int L = n - 1, H = n / 2 - 1;
    for (int x = 0; x <= L; ++x)
        for (int y = 0; y <= H; ++y) Exchange(g, n, x, y, L - x, L - y);
}

void CGTurn90(CGGrid &g, int n) {
    const int L = n - 1;
    // A quarter turn moves dots in cycles of four, not pairs, so it reads from a copy: dot (x, y)
    // takes old (L - y, x), and old (23, 0) lands on (0, 0).
    const CGGrid a = g;
    for (int x = 0; x <= L; ++x)
        for (int y = 0; y <= L; ++y) At(g, x, y) = At(a, L - y, x);
}

void CGTurn270(CGGrid &g, int n) {
    const int L = n - 1;
    const CGGrid a = g;
    for (int x = 0; x <= L; ++x)
        for (int y = 0; y <= L; ++y) At(g, x, y) = At(a, y, L - x);
}

void CGRollUp(CGGrid &g, int n) {
    const int L = n - 1, S = n;
    // Row 0 is saved before it is overwritten; at y = L the shift reads it back from row n.
    for (int x = 0; x <= L; ++x) At(g, x, S) = At(g, x, 0);
    for (int x = 0; x <= L; ++x)
        for (int y = 0; y <= L; ++y) At(g, x, y) = At(g, x, y + 1);
}

void CGRollDown(CGGrid &g, int n) {
    const int L = n - 1, S = n;
    // Rows move from the bottom up so none is overwritten before it moves; row L reaches row n,
    // which then refills row 0.
    for (int x = 0; x <= L; ++x)
        for (int y = L; y >= 0; --y) At(g, x, y + 1) = At(g, x, y);
    for (int x = 0; x <= L; ++x) At(g, x, 0) = At(g, x, S);
}

void CGRollRight(CGGrid &g, int n) {
    const int L = n - 1, S = n;
    for (int x = L; x >= 0; --x)
        for (int y = 0; y <= L; ++y) At(g, x + 1, y) = At(g, x, y);
    for (int y = 0; y <= L; ++y) At(g, 0, y) = At(g, S, y);
}

void CGRollLeft(CGGrid &g, int n) {
    const int L = n - 1, S = n;
    for (int y = 0; y <= L; ++y) At(g, S, y) = At(g, 0, y);
    for (int x = 0; x <= L; ++x)
        for (int y = 0; y <= L; ++y) At(g, x, y) = At(g, x + 1, y);
}

void CGStepCode(int &hi, int &lo, bool up, bool fullCode) {
    if (up) {
        // The second byte wraps 7Fh to 00h (20h without Full Code) and carries, so (7Fh, 7Fh)
        // becomes (20h, 00h) or (20h, 20h).
        if (++lo == 0x80) {
            lo = fullCode ? 0x00 : 0x20;
            if (++hi == 0x80) hi = 0x20;
        }
        return;
    }
    const int lowest = fullCode ? 0x00 : 0x20;
    if (lo > lowest) {
        --lo;
        return;
    }
    // Borrow: without Full Code, (20h, 20h) goes to (7Fh, 7Fh).
    lo = 0x7F;
    hi = hi == 0x20 ? 0x7F : hi - 1;
}

void CGStepDigit(int &hi, int &lo, int d, bool up, bool fullCode) {
    // Adding 15 modulo 16 steps down: 2Fh up gives 20h, 20h down gives 2Fh; the high digit stays.
    auto low = [up](int v) { return (v & 0xF0) | ((v + (up ? 1 : 15)) & 0x0F); };
    // A high digit running from first up to 7.
    auto high = [up](int v, int first) {
        int h = v >> 4;
        // With first = 2, 7Ah up gives 2Ah and 2Ah down gives 7Ah.
        if (up) h = h >= 7 ? first : h + 1;
        else h = h <= first ? 7 : h - 1;
        return (h << 4) | (v & 0x0F);
    };
    switch (d) {
    case 0: lo = low(lo); break;
    case 1: lo = high(lo, fullCode ? 0 : 2); break;
    case 2: hi = low(hi); break;
    case 3: hi = high(hi, 2); break;
    default: break;
    }
}

void FillCGArea(RomImage &img, int n, Byte value, const std::function<void(int)> &perPage) {
    const int bytes = CGGlyphBytes(n);
    // A slot is 256 digits; the 16x16 glyph starts at slot byte 96, which is digit 192.
    const int first = n == 24 ? 0 : 2 * kCG16SlotByte;  // digit offset inside a slot
    char digits[2 * kCG24Bytes];
    for (int i = 0; i < bytes; ++i) {
        digits[2 * i] = kHexUpper[value >> 4];
        digits[2 * i + 1] = kHexUpper[value & 15];
    }
    for (int bank = kCGFirstBank; bank < kBanks; ++bank)
        for (int page = 0; page < kPages; ++page) {
            if (perPage) perPage(512 * (bank - kCGFirstBank) + 2 * page);
            char *text = img.page(bank, page);
            const bool last = bank == kBanks - 1 && page == kPages - 1;
            std::memcpy(text + first, digits, std::size_t(2 * bytes));
            // The second slot of the last page is code 7F7Fh: its 16x16 glyph
            // ends in the language marker, which stays.
            const int second = n == 16 && last ? 2 * (bytes - 3) : 2 * bytes;
            // For 16x16 the last slot gets 2 x (32 - 3) = 58 digits, leaving the marker's six.
            std::memcpy(text + 2 * kCGSlotBytes + first, digits, std::size_t(second));
        }
}

}  // namespace vx
