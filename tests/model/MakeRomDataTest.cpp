// The logic of the ROM font data editor: the ROM size table, address steps
// modulo the ROM size, the image bytes and geometry the preview shows, the
// text locators, the hex search and the rows a registration writes.
#include "model/MakeRomData.h"

#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <optional>

using namespace vx;

namespace {

// An image of "0" digits that a test writes bytes into.
class MakeRomPreview : public ::testing::Test {
protected:
    void PutBytes(std::uint32_t a, std::initializer_list<int> bytes) {
        for (int b : bytes) img->setByte(RomAddress::fromLinear(a++), b);
    }

    std::unique_ptr<RomImage> img = std::make_unique<RomImage>();
};

TEST(MakeRomSize, TableOfTheNineSizes) {
    struct Row {
        int code;
        const char *caption, *range;
        int maxPage, shown, topMax;
    };
    const Row rows[] = {
        {0, "64K", "0h => 001FFFh", 31, 4, 1},     {1, "128K", "0h => 003FFFh", 63, 4, 3},
        {2, "256K", "0h => 007FFFh", 127, 4, 7},   {3, "512K", "0h => 00FFFFh", 255, 4, 15},
        {4, "1M", "0h => 01FFFFh", 511, 5, 1},     {5, "2M", "0h => 03FFFFh", 1023, 5, 3},
        {6, "4M", "0h => 07FFFFh", 2047, 5, 7},    {7, "8M", "0h => 0FFFFFh", 4095, 5, 15},
        {8, "16M", "0h => 1FFFFFh", 8191, 6, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        const RomSizeInfo s = RomSizeOf(r.code);
        EXPECT_EQ(s.caption, r.caption);
        EXPECT_EQ(s.range, r.range);
        EXPECT_EQ(s.maxPage, r.maxPage);
        EXPECT_EQ(s.shownDigits, r.shown);
        EXPECT_EQ(s.topMax, r.topMax);
        EXPECT_EQ(s.bytes(), 8192u << r.code);
        EXPECT_EQ(RomSizeCodeOf(QStringLiteral("00%1R").arg(r.code)), r.code);
    }
    EXPECT_EQ(RomSizeCodeOf("009R"), 0);
    EXPECT_EQ(RomSizeCodeOf("0"), 0);
}

TEST(MakeRomAddress, StepsWrapAtEveryRomSize) {
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        const std::uint32_t size = RomSizeOf(code).bytes(), last = size - 1;
        EXPECT_EQ(StepAddress(last, 1, size), 0u);
        EXPECT_EQ(StepAddress(0, -1, size), last);
        EXPECT_EQ(StepAddress(0x0000FF, 1, size), 0x000100u);  // page end
        EXPECT_EQ(StepAddress(0x000100, -1, size), 0x0000FFu);
        EXPECT_EQ(StepAddress(0, -24, size), last - 23);       // glyph step down
        EXPECT_EQ(StepAddress(last - 10, 36, size), 25u);      // glyph step up over the end
        // Glyph steps of more than 256 bytes are the same arithmetic.
        EXPECT_EQ(StepAddress(0x0000F0, 512, size), 0x0002F0u % size);
        EXPECT_EQ(StepAddress(0x000010, -512, size), (size + 0x10 - 512) % size);
        EXPECT_LE(StepAddress(0x1FFFFF, 1, size), last);  // an address beyond the size comes back inside
    }
}

TEST(MakeRomAddress, BankEndsAndTheNamedCases) {
    const std::uint32_t s0 = RomSizeOf(0).bytes(), s3 = RomSizeOf(3).bytes(), s4 = RomSizeOf(4).bytes(),
                        s8 = RomSizeOf(8).bytes();
    EXPECT_EQ(StepAddress(0x0FFFFF, 1, s8), 0x100000u);
    EXPECT_EQ(StepAddress(0x1FFFFF, 1, s8), 0u);
    EXPECT_EQ(StepAddress(0, -1, s8), 0x1FFFFFu);
    EXPECT_EQ(StepAddress(0x00FFFF, 1, s4), 0x010000u);
    EXPECT_EQ(StepAddress(0x010000, -1, s4), 0x00FFFFu);
    EXPECT_EQ(StepAddress(0x01FFFF, 1, s4), 0u);
    EXPECT_EQ(StepAddress(0x001FFF, 1, s0), 0u);
    EXPECT_EQ(StepAddress(0, -24, s0), 0x001FE8u);
    // The add offset: -001h at the start, +800h 700h bytes before the end.
    EXPECT_EQ(StepAddress(0, SignedOffset(0xFFF), s3), 0x00FFFFu);
    EXPECT_EQ(StepAddress(s3 - 0x700, SignedOffset(0x800), s3), 0x000100u);

    EXPECT_EQ(DigitsToLinear({0xC, 0xB, 0xA, 0x9, 0x8, 0x1}), 0x189ABCu);
    EXPECT_EQ(LinearToDigits(0x189ABC), (AddrDigits{0xC, 0xB, 0xA, 0x9, 0x8, 0x1}));
    EXPECT_EQ(AddressText(0x10FF0A), "10FF0A");
    EXPECT_EQ(AddressOfText("01fF0a"), 0x01FF0Au);
    EXPECT_EQ(AddressOfText("0G0001"), 0x000001u);  // a bad digit reads 0
}

TEST(MakeRomAddress, OffsetCaptions) {
    struct Row {
        int raw;
        const char *caption, *count;
    };
    const Row rows[] = {{0x000, "+000h", "+0 bytes"},   {0x010, "+010h", "+16 bytes"},
                        {0x800, "+800h", "+2048 bytes"}, {0x801, "-7FFh", "-2047 bytes"},
                        {0xFFF, "-001h", "-1 bytes"},    {0x7FF, "+7FFh", "+2047 bytes"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.raw);
        EXPECT_EQ(OffsetCaption(SignedOffset(r.raw)), r.caption);
        EXPECT_EQ(OffsetCountText(SignedOffset(r.raw)), r.count);
    }
}

TEST_F(MakeRomPreview, ImageBytesCrossPagesAndBanksAndStopAtTheImageEnd) {
    PutBytes(0x00FFFE, {0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(ImageBytes(*img, 0x00FFFE, 4), QByteArray::fromHex("11223344"));
    PutBytes(0x0001FF, {0x55, 0x66});
    EXPECT_EQ(ImageBytes(*img, 0x0001FF, 2), QByteArray::fromHex("5566"));
    PutBytes(0x1FFFFE, {0xAB, 0xCD});
    EXPECT_EQ(ImageBytes(*img, 0x1FFFFE, 36), QByteArray::fromHex("ABCD"));
    EXPECT_TRUE(ImageBytes(*img, 0x200000, 4).isEmpty());
    // Lower-case digits read as their values.
    img->page(0, 3)[0] = 'a';
    img->page(0, 3)[1] = 'f';
    EXPECT_EQ(ImageBytes(*img, 0x000300, 1), QByteArray::fromHex("AF"));
}

TEST_F(MakeRomPreview, GeometryFieldsAreDecimalPairs) {
    const QString row = "12241203" "09170902" "00000000" "16240224";
    const PreviewGeom a = PreviewGeometry(row, 0), b = PreviewGeometry(row, 1), c = PreviewGeometry(row, 2),
                      d = PreviewGeometry(row, 3);
    EXPECT_EQ((std::array<int, 4>{a.w, a.h, a.x, a.y}), (std::array<int, 4>{12, 24, 12, 3}));
    EXPECT_EQ(b.bytes(), 18);
    EXPECT_EQ(c.bytes(), 0);
    EXPECT_EQ((std::array<int, 4>{d.w, d.h, d.x, d.y}), (std::array<int, 4>{16, 24, 2, 24}));
    EXPECT_EQ(PreviewGeometry("1224", 0).bytes(), 0);  // a short row pads with zeros
}

TEST_F(MakeRomPreview, LocatorTextAndHex) {
    PutBytes(0x000040, {0x41, 0x1F, 0x7E, 0x7F, 0x20});
    const LocatorView v = LocatorBytes(*img, 0x000040, 5);
    EXPECT_EQ(v.text, "A.~. ");
    EXPECT_EQ(v.hex, "41 1F 7E 7F 20 ");
    EXPECT_TRUE(LocatorBytes(*img, 0x000040, 0).text.isEmpty());
    // Two bytes before the end of bank 0 the text runs on into bank 1,
    // whatever the ROM size.
    PutBytes(0x00FFFE, {'V', '1', '.', '0'});
    EXPECT_EQ(LocatorBytes(*img, 0x00FFFE, 4).text, "V1.0");
    // The image ends at 1FFFFFh: nothing past it is shown.
    PutBytes(0x1FFFFE, {'O', 'K'});
    EXPECT_EQ(LocatorBytes(*img, 0x1FFFFE, 20).hex, "4F 4B ");
}

TEST(MakeRomLocator, RowsReadAsAddressLengthAndLocation) {
    struct Row {
        const char *row;
        std::uint32_t address;
        int length;
        bool located;
    };
    const Row rows[] = {{"", 0, 0, false},          {"00000000", 0, 0, false}, {"00001008", 0x10, 8, true},
                        {"01234525", 0x012345, 20, true}, {"00000005", 0, 5, true}, {"0000", 0, 0, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        const LocatorRow l = ParseLocatorRow(r.row);
        EXPECT_EQ(l.address, r.address);
        EXPECT_EQ(l.length, r.length);
        EXPECT_EQ(l.located, r.located);
    }
}

TEST_F(MakeRomPreview, SearchFindsPatternsAcrossPageAndBankEnds) {
    const std::uint32_t s4 = RomSizeOf(4).bytes(), s3 = RomSizeOf(3).bytes();
    PutBytes(0x0001FF, {0xDE, 0xAD});
    PutBytes(0x00FFFF, {0xBE, 0xEF});
    EXPECT_EQ(HexSearch(*img, "DEAD", 0, s4), std::optional<std::uint32_t>(0x0001FF));
    EXPECT_EQ(HexSearch(*img, "BEEF", 0, s4), std::optional<std::uint32_t>(0x00FFFF));
    // With 64 KiB the second byte lies beyond the ROM size.
    EXPECT_EQ(HexSearch(*img, "BEEF", 0, s3), std::nullopt);
    // Repeated searches step through the hits in address order.
    PutBytes(0x000010, {0xDE, 0xAD});
    EXPECT_EQ(HexSearch(*img, "DEAD", 0, s4), std::optional<std::uint32_t>(0x000010));
    EXPECT_EQ(HexSearch(*img, "DEAD", 0x11, s4), std::optional<std::uint32_t>(0x0001FF));
    EXPECT_EQ(HexSearch(*img, "DEAD", 0x200, s4), std::nullopt);
    // Only whole bytes: the digits "EA" inside DE AD are no hit.
    EXPECT_EQ(HexSearch(*img, "EA", 0, s4), std::nullopt);
}

TEST_F(MakeRomPreview, SearchCoversTheLastBytesAndNothingBeyondTheSize) {
    const std::uint32_t s3 = RomSizeOf(3).bytes();
    PutBytes(0x00FFFF, {0x5A});
    PutBytes(0x010000, {0xA5});
    EXPECT_EQ(HexSearch(*img, "5A", 0, s3), std::optional<std::uint32_t>(0x00FFFF));
    EXPECT_EQ(HexSearch(*img, "5A", 0x00FFFF, s3), std::optional<std::uint32_t>(0x00FFFF));
    EXPECT_EQ(HexSearch(*img, "A5", 0, s3), std::nullopt);
    EXPECT_EQ(HexSearch(*img, "5A00", 0, s3), std::nullopt);  // would run past the end
    // The whole image, up to its very last byte.
    PutBytes(0x1FFFFE, {0x77, 0x66});
    EXPECT_EQ(HexSearch(*img, "7766", 0, RomSizeOf(8).bytes()), std::optional<std::uint32_t>(0x1FFFFE));
}

TEST_F(MakeRomPreview, SearchPatternsAndDigitCase) {
    EXPECT_EQ(SearchPattern("  ab12 "), "AB12");
    PutBytes(0x000123, {0xAB, 0x12});
    const std::uint32_t s = RomSizeOf(3).bytes();
    EXPECT_EQ(HexSearch(*img, SearchPattern("ab12"), 0, s), std::optional<std::uint32_t>(0x000123));
    // Digits stored in lower case (as an S-record file may hold them) match too.
    img->page(0, 2)[0] = 'c';
    img->page(0, 2)[1] = 'd';
    EXPECT_EQ(HexSearch(*img, "CD", 0, s), std::optional<std::uint32_t>(0x000200));
    // Characters that are no digits never match; odd lengths are no pattern.
    EXPECT_EQ(HexSearch(*img, "0 00", 0, s), std::nullopt);
    EXPECT_EQ(HexSearch(*img, "GG", 0, s), std::nullopt);
    EXPECT_EQ(HexSearch(*img, "000", 0, s), std::nullopt);
    EXPECT_EQ(HexSearch(*img, "", 0, s), std::nullopt);
}

TEST(MakeRomSearch, StartFollowsTheLastHit) {
    const std::uint32_t s = RomSizeOf(3).bytes();
    EXPECT_EQ(SearchStart(false, 0x000000, s), 1u);
    EXPECT_EQ(SearchStart(true, 0x001234, s), 0u);
    EXPECT_EQ(SearchStart(false, 0x0001FF, s), 0x000200u);
    EXPECT_EQ(SearchStart(false, 0x00FFFF, s), 0u);
}

TEST(MakeRomRegistration, TrimmedRows) {
    EXPECT_EQ(TrimCodePageRow(QString(24, '0')), "");
    EXPECT_EQ(TrimCodePageRow("000100006F20000000000000"), "000100006F20");
    EXPECT_EQ(TrimCodePageRow("000100000000000300000000"), "000100000000000300");
    EXPECT_EQ(TrimCodePageRow("000100000000000300000400"), "000100000000000300000400");
    EXPECT_EQ(TrimCodePageRow("000000000100000000000000"), "000000000100");
    EXPECT_EQ(TrimCodePageRow(""), "");
    const QString block(72, '1'), zeros(72, '0');
    EXPECT_EQ(TrimIntlCharRow(QString(288, '0')), "");
    EXPECT_EQ(TrimIntlCharRow(block + block + zeros + zeros).size(), 144);
    EXPECT_EQ(TrimIntlCharRow(block + zeros + block + zeros), block + zeros + block);
    EXPECT_EQ(TrimGeometryRow("12241203091709020000000000000000"), "1224120309170902");
    EXPECT_EQ(TrimGeometryRow("12241203000000000000000016240224"), "12241203000000000000000016240224");
}

}  // namespace
