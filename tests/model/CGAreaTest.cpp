// The CG area layout, the glyph codec of the four layouts, the language
// marker, and the grid commands the Kanji editor runs.
#include "model/CGArea.h"
#include "model/CGEdit.h"
#include "model/GlyphCodec.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

using namespace vx;

namespace {

// Copies exactly n characters, so the digit buffers the codec writes need no terminator to be
// compared.
std::string Digits(const char *p, int n) { return std::string(p, std::size_t(n)); }

// A grid with a pattern that no turn or mirror leaves as it is.
CGGrid Asymmetric(int n) {
    // Grids are indexed [x][y], column first. The value-initialised grid starts all zero, the
    // formula scatters dots, and the two corner writes make the top-left and top-right corners
    // differ.
    CGGrid g{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) g[x][y] = ((x * 7 + y * y * 3 + x * y) % 5 == 0) ? 1 : 0;
    g[n - 1][0] = 1;
    g[0][0] = 0;
    return g;
}

// Only the n×n area is compared. Index n (for example [24][24] or row n) is scratch outside the
// glyph and is ignored.
bool SameDots(const CGGrid &a, const CGGrid &b, int n) {
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (a[x][y] != b[x][y]) return false;
    return true;
}

}  // namespace

// Each code owns a 128-byte slot at hi<<14 | lo<<7. For example, 30h,21h gives C0000h + 1080h =
// 0C1080h. Second bytes below 20h are mapped the same way.
TEST(CGArea, CodeToSlotAddress) {
    struct Case { int hi, lo; std::uint32_t linear; };
    const Case cases[] = {
        {0x30, 0x21, 0x0C1080}, {0x20, 0x20, 0x081000}, {0x20, 0x00, 0x080000},  // 2000h: a Full Code second byte
        {0x20, 0x1F, 0x080F80}, {0x21, 0x00, 0x084000}, {0x7F, 0x7F, 0x1FFF80}, {0x7F, 0x7E, 0x1FFF00},
    };
    for (const Case &c : cases) {
        const RomAddress a = CGSlotAddress(c.hi, c.lo);
        EXPECT_EQ(a.linear(), c.linear) << std::hex << c.hi << c.lo;
        EXPECT_EQ(std::uint32_t(c.hi) << 14 | std::uint32_t(c.lo) << 7, c.linear);
    }
    // The linear address splits as bank<<16 | page<<8 | offset, so 0C1080h is bank 0Ch, page 10h,
    // offset 80h.
    const RomAddress a = CGSlotAddress(0x30, 0x21);
    EXPECT_EQ(a.bank, 0x0C);
    EXPECT_EQ(a.page, 0x10);
    EXPECT_EQ(a.offset, 0x80);
    // Only 7F7Fh counts as the marker code, not its neighbour 7F7Eh.
    EXPECT_TRUE(IsMarkerCode(0x7F, 0x7F));
    EXPECT_FALSE(IsMarkerCode(0x7F, 0x7E));
}

// One dot, (1, 0) on the 24x24 grid and (0, 9) on the 16x16 grid, lands in a
// different byte or bit in each layout; decoding gives it back.
TEST(CGArea, CodecPlacesOneDotPerLayout) {
    // For each layout, the byte index and the byte value expected from the single dot, for the
    // 24x24 glyph and then the 16x16 glyph.
    struct Case { int layout; int byte24; int value24; int byte16; int value16; };
    const Case cases[] = {
        {UpToDown, 3, 0x80, 1, 0x40},     // column 1 rows 0-7, bit 7 upper; 16: column 0 rows 8-15
        {DownToUp, 3, 0x01, 1, 0x02},
        {LeftToRight, 0, 0x40, 18, 0x80},  // row 0 columns 0-7, bit 7 left; 16: row 9
        {RightToLeft, 0, 0x02, 18, 0x01},
    };
    for (const Case &c : cases) {
        CGGrid g{};
        // Column 1, row 0.
        g[1][0] = 1;
        // Two hex digits per glyph byte. Every other pair must stay "00".
        char out24[2 * kCG24Bytes];
        EncodeCGGlyph(g, 24, c.layout, out24);
        std::string want(2 * kCG24Bytes, '0');
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", c.value24);
        want.replace(std::size_t(2 * c.byte24), 2, pair);
        EXPECT_EQ(Digits(out24, 2 * kCG24Bytes), want) << "layout " << c.layout;
        CGGrid back{};
        // A cell outside the 24x24 area checks that decoding writes only inside the glyph.
        back[24][24] = 7;  // scratch survives decoding
        DecodeCGGlyph(out24, 24, c.layout, back);
        EXPECT_TRUE(SameDots(back, g, 24));
        EXPECT_EQ(back[24][24], 7);

        CGGrid s{};
        // Column 0, row 9.
        s[0][9] = 1;
        char out16[2 * kCG16Bytes];
        EncodeCGGlyph(s, 16, c.layout, out16);
        std::string want16(2 * kCG16Bytes, '0');
        std::snprintf(pair, sizeof pair, "%02X", c.value16);
        want16.replace(std::size_t(2 * c.byte16), 2, pair);
        EXPECT_EQ(Digits(out16, 2 * kCG16Bytes), want16) << "layout " << c.layout;
        CGGrid back16{};
        DecodeCGGlyph(out16, 16, c.layout, back16);
        EXPECT_TRUE(SameDots(back16, s, 16));
    }
}

TEST(CGArea, DecodeThenEncodeGivesTheSameBytesInEveryLayout) {
    std::string glyph24, glyph16;
    // Builds a glyph of mixed upper-case digits. A decode followed by an encode must give these
    // same digits back in every layout 0 to 3.
    for (int k = 0; k < kCG24Bytes; ++k) glyph24 += "0123456789ABCDEF"[(k * 5) % 16], glyph24 += "FEDCBA9876543210"[(k * 3) % 16];
    for (int k = 0; k < kCG16Bytes; ++k) glyph16 += "0123456789ABCDEF"[(k * 7) % 16], glyph16 += "0123456789ABCDEF"[(k * 11) % 16];
    for (int layout = 0; layout < 4; ++layout) {
        CGGrid g{};
        char out[2 * kCG24Bytes];
        DecodeCGGlyph(glyph24.data(), 24, layout, g);
        EncodeCGGlyph(g, 24, layout, out);
        EXPECT_EQ(Digits(out, 2 * kCG24Bytes), glyph24) << layout;
        DecodeCGGlyph(glyph16.data(), 16, layout, g);
        EncodeCGGlyph(g, 16, layout, out);
        EXPECT_EQ(Digits(out, 2 * kCG16Bytes), glyph16) << layout;
    }
    // Lower-case digits decode alike; a pair that is not hexadecimal reads by its
    // leading digits.
    CGGrid a{}, b{};
    std::string lower = glyph24;
    for (char &ch : lower) ch = char(std::tolower(ch));
    DecodeCGGlyph(glyph24.data(), 24, LeftToRight, a);
    DecodeCGGlyph(lower.data(), 24, LeftToRight, b);
    EXPECT_TRUE(SameDots(a, b, 24));
    std::string odd(2 * kCG16Bytes, '0');
    // In LeftToRight, byte 0 is row 0, columns 0-7, with bit 7 leftmost. "8Z" reads as 08h, which
    // is bit 3, so only column 4 is set. "Z1" reads as 0, which leaves columns 8-15 clear.
    odd.replace(0, 4, "8ZZ1");
    DecodeCGGlyph(odd.data(), 16, LeftToRight, a);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(a[x][0], x == 4 ? 1 : 0) << x;  // "8Z" reads 08h, "Z1" reads 0
}

// The comparison is case-sensitive. "00AB" over "00ab" counts as a change and is written, while
// the same digits again write nothing and return false.
TEST(CGArea, StoreWritesOnlyWhatDiffersCaseIncluded) {
    char stored[] = "00ab";
    EXPECT_FALSE(StoreCGDigits(stored, "00ab", 4));
    EXPECT_TRUE(StoreCGDigits(stored, "00AB", 4));
    EXPECT_STREQ(stored, "00AB");
    EXPECT_FALSE(StoreCGDigits(stored, "00AB", 4));
}

TEST(CGArea, LanguageMarker) {
    RomImage img;
    img.fill('F');
    WriteLanguageMarker(img, CGChinese);
    // Bank 31, page 255, digit 500 is byte FAh, so these 12 digits cover 1FFFFAh-1FFFFFh. The
    // marker writes 01h (Chinese) or 00h (Japanese) at 1FFFFDh, then 55h AAh, and the three bytes
    // before it keep FFh.
    EXPECT_EQ(Digits(img.page(31, 255) + 500, 12), "FFFFFF0155AA");
    EXPECT_EQ(LanguageDigit(img), '1');
    WriteLanguageMarker(img, CGJapanese);
    EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFD)), 0x00);
    EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFE)), 0x55);
    EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFF)), 0xAA);
    EXPECT_EQ(LanguageDigit(img), '0');
    // The marker is the tail of the 16x16 glyph of 7F7Fh.
    EXPECT_EQ(Digits(CG16Digits(img, 0x7F, 0x7F) + 58, 6), "0055AA");
}

// Four 90° turns return the grid, and so do a 90° turn then a 270° turn, and each mirror or
// reverse done twice. Asymmetric makes sure the single steps do change it.
TEST(CGEdit, TurnsAndMirrorsComposeToTheirIdentities) {
    for (int n : {24, 16}) {
        const CGGrid org = Asymmetric(n);
        CGGrid g = org;
        for (int i = 0; i < 4; ++i) CGTurn90(g, n);
        EXPECT_TRUE(SameDots(g, org, n)) << n;
        CGTurn90(g, n);
        EXPECT_FALSE(SameDots(g, org, n));
        CGTurn270(g, n);
        EXPECT_TRUE(SameDots(g, org, n));
        for (auto f : {CGTurnH, CGTurnV, CGReverse}) {
            f(g, n);
            EXPECT_FALSE(SameDots(g, org, n));
            f(g, n);
            EXPECT_TRUE(SameDots(g, org, n));
        }
        CGGrid hv = org, r = org;
        CGTurnH(hv, n);
        CGTurnV(hv, n);
        // A horizontal mirror followed by a vertical mirror must equal a 180° turn.
        CGTurn180(r, n);
        EXPECT_TRUE(SameDots(hv, r, n));
        // Both conversions mirror about the top-left to bottom-right diagonal.
        CGGrid row = org, col = org, t{};
        CGTurn90(row, n);
        CGTurnV(row, n);
        CGTurnV(col, n);
        CGTurn270(col, n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) t[x][y] = org[y][x];
        EXPECT_TRUE(SameDots(row, t, n));
        EXPECT_TRUE(SameDots(col, t, n));
    }
}

// The dot starts at the top-right, column 23, row 0. Each case gives the corner that one operation
// must carry it to.
TEST(CGEdit, TopRightDotMovesAsEachTurnSays) {
    const int n = 24, L = 23;
    struct Case { void (*f)(CGGrid &, int); int x, y; };
    const Case cases[] = {{CGTurn90, 0, 0}, {CGTurn270, L, L}, {CGTurnH, 0, 0}, {CGTurnV, L, L}, {CGTurn180, 0, L}};
    for (const Case &c : cases) {
        CGGrid g{};
        g[L][0] = 1;
        c.f(g, n);
        CGGrid want{};
        want[c.x][c.y] = 1;
        EXPECT_TRUE(SameDots(g, want, n)) << c.x << "," << c.y;
    }
}

TEST(CGEdit, RollsWrapAndKeepTheWrappedLineInScratch) {
    for (int n : {24, 16}) {
        const CGGrid org = Asymmetric(n);
        CGGrid g = org;
        // A roll up moves row 1 into row 0 and wraps row 0 to the bottom. It also leaves a copy of
        // that row in scratch row n.
        CGRollUp(g, n);
        for (int x = 0; x < n; ++x) {
            EXPECT_EQ(g[x][n - 1], org[x][0]);
            EXPECT_EQ(g[x][n], org[x][0]);  // the scratch row holds the wrapped line
            EXPECT_EQ(g[x][0], org[x][1]);
        }
        CGRollDown(g, n);
        EXPECT_TRUE(SameDots(g, org, n));
        CGRollRight(g, n);
        for (int y = 0; y < n; ++y) EXPECT_EQ(g[0][y], org[n - 1][y]);
        CGRollLeft(g, n);
        EXPECT_TRUE(SameDots(g, org, n));
        // After n single rolls in one direction, every row or column is back in place.
        for (int i = 0; i < n; ++i) CGRollUp(g, n);
        EXPECT_TRUE(SameDots(g, org, n));
        for (int i = 0; i < n; ++i) CGRollLeft(g, n);
        EXPECT_TRUE(SameDots(g, org, n));
    }
}

// Grid a has dots (1,1) and (2,2), grid b has (2,2) and (3,3). Or pastes all three dots, And keeps
// only the shared (2,2), and Pset replaces b with the clip.
TEST(CGEdit, PasteModes) {
    const int n = 16;
    CGGrid a{}, b{}, clip{};
    a[1][1] = a[2][2] = 1;
    b[2][2] = b[3][3] = 1;
    CGCopy(a, clip, n);
    CGGrid g = b;
    CGPaste(g, clip, n, PasteOr);
    EXPECT_EQ(g[1][1] + g[2][2] + g[3][3], 3);
    g = b;
    CGPaste(g, clip, n, PasteAnd);
    EXPECT_EQ(g[1][1] + g[2][2] + g[3][3], 1);
    EXPECT_EQ(g[2][2], 1);
    g = b;
    CGPaste(g, clip, n, PastePset);
    EXPECT_TRUE(SameDots(g, a, n));
    CGGrid empty{};
    // Pasting an empty clip with And clears every dot.
    CGCopy(empty, clip, n);
    CGPaste(g, clip, n, PasteAnd);
    EXPECT_TRUE(SameDots(g, empty, n));
}

// The clearing tools write only their glyph of every slot in banks 8..31; the
// language marker in the 16x16 glyph of 7F7Fh stays.
TEST(CGEdit, FillCGAreaByteRanges) {
    struct Case { int n; Byte value; };
    for (const Case c : {Case{24, 0x00}, Case{16, 0x00}, Case{16, 0xFF}}) {
        RomImage img;
        img.fill('7');
        WriteLanguageMarker(img, CGChinese);
        int calls = 0, last = -1;
        // The callback runs once per page of banks 8 to 31, which is 24 × 256 calls. The last
        // value it receives is 512 × 23 + 2 × 255 = 12286.
        FillCGArea(img, c.n, c.value, [&](int p) { ++calls; last = p; });
        EXPECT_EQ(calls, 24 * 256);
        EXPECT_EQ(last, 512 * 23 + 2 * 255);
        // Within each 128-byte slot, the 24x24 glyph uses bytes 0-71 and the 16x16 glyph uses
        // bytes 96-127. Bytes 72-95 and everything below 080000h keep the '7' fill, which is 77h.
        const int from = c.n == 24 ? 0 : 96, to = c.n == 24 ? 71 : 127;
        // Each address sits on an edge: the end of bank 7, glyph starts and ends, the gap between
        // the two glyphs, and the last slot.
        for (std::uint32_t a : {0x000000u, 0x07FFFFu, 0x080000u, 0x080047u, 0x080048u, 0x08005Fu, 0x080060u,
                                0x08007Fu, 0x0C1080u, 0x0C10C7u, 0x1FFF80u, 0x1FFFC7u, 0x1FFFE0u, 0x1FFFFCu}) {
            const int b = int(a & 0x7F);
            const bool inGlyph = a >= 0x080000 && b >= from && b <= to;
            EXPECT_EQ(img.byteAt(RomAddress::fromLinear(a)), inGlyph ? c.value : 0x77) << std::hex << a << " n=" << c.n;
        }
        // The marker bytes keep 01h 55h AAh even though they lie inside the 16x16 glyph of 7F7Fh.
        EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFD)), 0x01);
        EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFE)), 0x55);
        EXPECT_EQ(img.byteAt(RomAddress::fromLinear(0x1FFFFF)), 0xAA);
    }
}
