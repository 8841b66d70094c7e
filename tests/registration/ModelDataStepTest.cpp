// The logic of the ROM data set maker's first step: list texts, the coupling
// of the byte lists, loading a registered set, the working set rows, and the
// font sizes Set refuses, checked against how the main window opens a set.
#include "core/FileCont.h"
#include "core/RomWriters.h"
#include "core/SharedData.h"
#include "registration/ModelDataStep.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

TEST(ModelDataStep, ListTexts) {
    EXPECT_EQ(SizeListItem(5), "  5");
    EXPECT_EQ(SizeListItem(16), " 16");
    EXPECT_EQ(SizeListItems(5, 16).size(), 12);
    EXPECT_EQ(SizeListItems(5, 32).last(), " 32");
    EXPECT_EQ(SizeListItems(1, 16).first(), "  1");
    EXPECT_EQ(RomSizeListItems(), (QStringList{"   64K", "  128K", "  256K", "  512K", "  1M", "  2M", "  4M",
                                               "  8M", " 16M"}));
    EXPECT_EQ(EditRomItem("PT-310;V1.00"), " PT-310   V1.00");
    EXPECT_EQ(EditRomItem("PT-310;V1.00;b"), " PT-310   V1.00;b");
    // A hand-edited name without ";" is all version, as the main window reads it.
    EXPECT_EQ(EditRomItem("Hand edited"), "    Hand edited");
    EXPECT_EQ(CodePageListItem(1, "207FAlphanumeric"), "  1: 20h -- 7Fh  Alphanumeric");
    EXPECT_EQ(CodePageListItem(60, "80ffNV User"), " 60: 80h -- ffh  NV User");
    EXPECT_EQ(IntlCharListItem(1, "USA"), "  0: USA");
    EXPECT_EQ(IntlCharListItem(20, "Twenty"), " 19: Twenty");
    EXPECT_EQ(ModelNameOf("TPT-310"), "PT-310");
}

// How the byte lists follow a chosen width, height or direction.
TEST(ModelDataStep, CouplingRules) {
    struct Case {
        int direction, width, height, across, down;
    };
    const Case cases[] = {
        {UpToDown, 12, 24, 12, 3},   {DownToUp, 12, 24, 12, 3},  {LeftToRight, 12, 24, 2, 24},
        {RightToLeft, 12, 24, 2, 24}, {UpToDown, 9, 8, 9, 1},     {UpToDown, 16, 9, 16, 2},
        {DownToUp, 5, 32, 5, 4},      {LeftToRight, 9, 17, 2, 17}, {LeftToRight, 8, 5, 1, 5},
        {RightToLeft, 16, 32, 2, 32}, {RightToLeft, 5, 7, 1, 7},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.direction << " " << k.width << "x" << k.height);
        EXPECT_EQ(CoupledBytesAcross(k.direction, k.width), k.across);
        EXPECT_EQ(CoupledBytesDown(k.direction, k.height), k.down);
        FontSizeChoice f;
        f.width = k.width;
        f.height = k.height;
        f.across = f.down = 7;
        CoupleAcross(f, k.direction);
        EXPECT_EQ(f.across, k.across);
        EXPECT_EQ(f.down, 7);  // a width leaves bytes down alone
        CoupleDown(f, k.direction);
        EXPECT_EQ(f.down, k.down);
    }
}

TEST(ModelDataStep, OpeningAndDirection) {
    ModelDataChoice c = OpeningChoice();
    EXPECT_EQ(c.direction, UpToDown);
    EXPECT_EQ(c.romSize, 3);
    EXPECT_TRUE(c.fonts[0].used);
    for (int f = 1; f < 4; ++f) EXPECT_FALSE(c.fonts[f].used);
    const int widths[4] = {12, 9, 12, 12};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(c.fonts[f].width, widths[f]);
        EXPECT_EQ(c.fonts[f].height, 24);
        EXPECT_EQ(c.fonts[f].across, widths[f]);
        EXPECT_EQ(c.fonts[f].down, 3);
    }
    // A row layout makes 12 and 9 dots 2 bytes across, 24 dots 24 bytes down,
    // for every font type; back in a column layout 12 across and 3 down.
    c.fonts[2].across = 5;
    ChooseDirection(c, LeftToRight);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(c.fonts[f].across, 2);
        EXPECT_EQ(c.fonts[f].down, 24);
    }
    ChooseDirection(c, UpToDown);
    EXPECT_EQ(c.fonts[0].across, 12);
    EXPECT_EQ(c.fonts[1].across, 9);
    EXPECT_EQ(c.fonts[3].down, 3);
}

RomSetRows SetRows(const QString &name, const QString &geometry, const QString &flags, const QString &presence) {
    RomSetRows r;
    r[SetNameRow] = name;
    r[GeometryRow] = geometry;
    r[FlagsRow] = flags;
    r[PresenceRow] = presence;
    return r;
}

TEST(ModelDataStep, FlagsOfAReworkedSet) {
    struct Case {
        const char *flags;
        int direction, romSize;
        bool halfDot, flash;
    };
    const Case cases[] = {
        {"314F", 3, 4, true, true},  {"0090", 0, 3, false, false}, {"214f", 2, 4, true, false},
        {"7xyR", 0, 0, false, false}, {"2", 2, 0, false, false},    {"", 0, 0, false, false},
        {"1080", 1, 8, false, false}, {"00F1", 0, 0, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.flags);
        ModelDataChoice c = OpeningChoice();
        c.halfDot = c.flash = true;
        LoadChoiceFromSet(c, 5, SetRows("A;B", "12241203", k.flags, ""));
        EXPECT_EQ(c.editRom, 5);
        EXPECT_EQ(c.direction, k.direction);
        EXPECT_EQ(c.romSize, k.romSize);
        EXPECT_EQ(c.halfDot, k.halfDot);
        EXPECT_EQ(c.flash, k.flash);
    }
}

TEST(ModelDataStep, GeometryAndPresenceOfAReworkedSet) {
    ModelDataChoice c = OpeningChoice();
    c.fonts[3].used = true;  // cleared by the load: Font D's group is empty
    c.codePage[7] = c.intlSet[3] = true;
    QString presence(80, '0');
    presence[0] = presence[11] = presence[59] = presence[60] = presence[79] = '1';
    // Row layout. Font A 16 x 24 with 2 across and 24 down stays as stored;
    // Font B's sizes are out of range; Font C is absent.
    LoadChoiceFromSet(c, 1, SetRows("A;B", "16240224" "04400540" "00000000", "2003R", presence));
    EXPECT_EQ(c.direction, LeftToRight);
    const FontSizeChoice &a = c.fonts[0], &b = c.fonts[1], &fc = c.fonts[2], &d = c.fonts[3];
    EXPECT_TRUE(a.used);
    EXPECT_EQ(std::tie(a.width, a.height, a.across, a.down), std::make_tuple(16, 24, 2, 24));
    EXPECT_TRUE(b.used);
    EXPECT_EQ(std::tie(b.width, b.height, b.across, b.down), std::make_tuple(12, 24, 3, 24));
    EXPECT_FALSE(fc.used);
    EXPECT_EQ(std::tie(fc.width, fc.height, fc.across, fc.down), std::make_tuple(12, 24, 2, 24));
    EXPECT_FALSE(d.used);
    EXPECT_TRUE(c.codePage[1] && c.codePage[12] && c.codePage[60]);
    EXPECT_FALSE(c.codePage[7]);
    EXPECT_TRUE(c.intlSet[1] && c.intlSet[20]);
    EXPECT_FALSE(c.intlSet[3]);

    // Column layout: bytes across outside 5..16 become 12, bytes down outside
    // 1..4 become 3; numbers are read from their leading digits.
    LoadChoiceFromSet(c, 2, SetRows("A;B", "09170903" "1224200512x4", "0", ""));
    EXPECT_EQ(std::tie(c.fonts[0].width, c.fonts[0].height, c.fonts[0].across, c.fonts[0].down),
              std::make_tuple(9, 17, 9, 3));
    EXPECT_EQ(std::tie(c.fonts[1].across, c.fonts[1].down), std::make_tuple(12, 3));
    EXPECT_TRUE(c.fonts[2].used);  // "12x4" padded with "0": a group that is not all zero
    EXPECT_EQ(std::tie(c.fonts[2].width, c.fonts[2].height, c.fonts[2].across, c.fonts[2].down),
              std::make_tuple(12, 24, 12, 3));
    for (int n = 1; n <= kMaxCodePages; ++n) EXPECT_FALSE(c.codePage[n]);
}

// The exact rows Set writes for a new set.
TEST(ModelDataStep, WorkingSetOfANewSet) {
    ModelDataChoice c = OpeningChoice();
    c.fonts[1].used = true;
    c.fonts[1].height = 17;
    c.romSize = 4;
    c.halfDot = true;
    c.flash = true;
    c.codePage[1] = c.codePage[60] = true;
    c.intlSet[1] = c.intlSet[16] = true;
    const RomSetRows rows = BuildWorkingSet(c, "TM-T88", nullptr);
    EXPECT_EQ(rows[0], "TM-T88;V1.00");
    for (int r = 1; r <= 60; ++r) EXPECT_EQ(rows[r], QString(24, '0')) << r;
    for (int r = 61; r <= 80; ++r) EXPECT_EQ(rows[r], QString(288, '0')) << r;
    for (int r : {81, 85, 90, 94, 97}) EXPECT_TRUE(rows[r].isEmpty()) << r;
    EXPECT_EQ(rows[91], "12241203091709030000000000000000");
    EXPECT_EQ(rows[92], "014F");
    EXPECT_EQ(rows[93], "1" + QString(58, '0') + "1" + "1" + QString(14, '0') + "1" + QString(4, '0'));
    EXPECT_EQ(rows[98], "00000000");
    EXPECT_EQ(rows[99], "00000000");

    // Fonts B..D clear and a row layout: only Font A's group.
    ModelDataChoice r = OpeningChoice();
    ChooseDirection(r, RightToLeft);
    r.fonts[3].used = true;
    r.fonts[3].width = 8;
    r.fonts[3].height = 16;
    CoupleAcross(r.fonts[3], RightToLeft);
    CoupleDown(r.fonts[3], RightToLeft);
    const RomSetRows rr = BuildWorkingSet(r, "DM-90", nullptr);
    EXPECT_EQ(rr[91], "12240224000000000000000008160116");
    EXPECT_EQ(rr[92], "303R");
    EXPECT_EQ(rr[93], QString(80, '0'));
}

// A reworked set keeps its name and locators; its address rows are padded
// with "0" or cut to full length; the rows between are emptied.
TEST(ModelDataStep, WorkingSetOfAReworkedSet) {
    RomSetRows src = SetRows("PT-310;V1.00", "1224120309170903", "003R", "1");
    src[1] = "000100";                    // registered without its three zero groups
    src[2] = "000E80007940" + QString(20, '1');  // longer than 24
    src[61] = "00016C";
    src[85] = "kept elsewhere";
    src[95] = "x";
    src[98] = "00000008";
    // row 99 empty
    ModelDataChoice c = OpeningChoice();
    LoadChoiceFromSet(c, 1, src);
    const RomSetRows rows = BuildWorkingSet(c, "ignored", &src);
    EXPECT_EQ(rows[0], "PT-310;V1.00");
    EXPECT_EQ(rows[1], "000100" + QString(18, '0'));
    EXPECT_EQ(rows[2], "000E80007940" + QString(12, '1'));
    EXPECT_EQ(rows[3], QString(24, '0'));
    EXPECT_EQ(rows[61], "00016C" + QString(282, '0'));
    EXPECT_EQ(rows[80], QString(288, '0'));
    EXPECT_TRUE(rows[85].isEmpty());
    EXPECT_TRUE(rows[95].isEmpty());
    EXPECT_EQ(rows[91], "12241203091709030000000000000000");
    EXPECT_EQ(rows[92], "003R");
    EXPECT_EQ(rows[93], "1" + QString(79, '0'));
    EXPECT_EQ(rows[98], "00000008");
    EXPECT_TRUE(rows[99].isEmpty());
}

TEST(ModelDataStep, RefusedFontSizes) {
    auto refusal = [](int direction, int font, int w, int h, int x, int y, bool used = true) {
        ModelDataChoice c = OpeningChoice();
        ChooseDirection(c, direction);
        c.fonts[font] = {used, w, h, x, y};
        return FontSizeRefusal(c);
    };
    EXPECT_EQ(refusal(UpToDown, 0, 12, 24, 12, 3), "");
    EXPECT_EQ(refusal(UpToDown, 0, 16, 32, 16, 4), "");      // 64 bytes
    EXPECT_EQ(refusal(LeftToRight, 0, 16, 32, 2, 32), "");   // 64 bytes
    EXPECT_EQ(refusal(DownToUp, 0, 12, 24, 12, 2), "");      // fewer bytes down than dots need
    EXPECT_EQ(refusal(UpToDown, 2, 16, 32, 16, 32, false), "");  // a clear font type is not written
    EXPECT_EQ(refusal(UpToDown, 1, 16, 32, 16, 32),
              "Font B: 16 bytes across x 32 bytes down make 512 bytes, but a glyph has at most 64 bytes.");
    EXPECT_EQ(refusal(LeftToRight, 3, 12, 16, 3, 16),
              "Font D: with the direction Left to Right a glyph has at most 2 bytes across.");
    EXPECT_EQ(refusal(RightToLeft, 0, 12, 24, 2, 20),
              "Font A: with the direction Right to Left the bytes down must equal the height (24).");
    EXPECT_EQ(refusal(UpToDown, 0, 12, 24, 16, 3),
              "Font A: with the direction Up to Down the bytes across must equal the width (12).");
    EXPECT_EQ(refusal(DownToUp, 2, 12, 32, 12, 5),
              "Font C: with the direction Down to Up a glyph has at most 4 bytes down.");
    EXPECT_EQ(refusal(UpToDown, 0, 12, 6, 12, 1),
              "Font A: a font is at least 7 dots high; the main window would read a height of 6 dots as 24 "
              "dots.");
}

// Every set the first step accepts opens in the main window with the font
// types, sizes, direction and flags it was made with, and every set it
// refuses would not.
TEST(ModelDataStep, AcceptedSizesOpenUnchangedInTheMainWindow) {
    const RomSetRows saved = RomData[0];
    int accepted = 0, refused = 0;
    for (int direction = 0; direction < 4; ++direction)
        for (int w : {5, 9, 12, 16})
            for (int h : {5, 6, 7, 8, 9, 17, 24, 32})
                for (int x = 1; x <= kByteXMax; ++x)
                    for (int y = 1; y <= kByteYMax; ++y) {
                        ModelDataChoice c = OpeningChoice();
                        ChooseDirection(c, direction);
                        c.fonts[2] = {true, w, h, x, y};
                        RomData[0] = BuildWorkingSet(c, "M", nullptr);
                        const RomSetInfo info = AnalyseRomSet(0);
                        const bool same = info.fontType[2] && !info.fontType[1] && !info.fontType[3] &&
                                          info.width[2] == w && info.height[2] == h && info.xBytes[2] == x &&
                                          info.yBytes[2] == y && info.bytesPerGlyph[2] == x * y;
                        const bool ok = FontSizeRefusal(c).isEmpty();
                        ASSERT_EQ(ok, same) << direction << " " << w << "x" << h << " " << x << "/" << y;
                        ++(ok ? accepted : refused);
                    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);

    // Direction and flags, and the ROM range Save as and Transfer take from
    // the size digit: the range the maker showed for each size.
    for (int code = 0; code < kRomSizeCount; ++code)
        for (int direction = 0; direction < 4; ++direction) {
            ModelDataChoice c = OpeningChoice();
            ChooseDirection(c, direction);
            c.romSize = code;
            c.halfDot = direction & 1;
            c.flash = code & 1;
            RomData[0] = BuildWorkingSet(c, "M", nullptr);
            const RomSetInfo info = AnalyseRomSet(0);
            EXPECT_EQ(info.layout, direction);
            EXPECT_EQ(info.halfDot, c.halfDot);
            EXPECT_EQ(info.flash, c.flash);
            EXPECT_EQ(info.makeCg, c.flash && code > 6);
            int lastBank = -1, lastPage = -1;
            RomSizeRange(DecodeFlagsRow(RomData[0][FlagsRow]).sizeDigit, lastBank, lastPage);
            EXPECT_EQ(lastBank * 256 + lastPage + 1, (8192 << code) / 256) << code;
        }
    RomData[0] = saved;
}

}  // namespace
