// Activation of a ROM data set by OpenRomFile: menus, flags, geometry and its
// clamps, labels and the commands enabled, with and without a file.
#include "TestSupport.h"

#include "core/FileCont.h"

using namespace vx;

namespace {

// An 80-character presence row with the given code pages (1..60) and
// international sets (1..20) present.
QString Presence(std::initializer_list<int> codePages, std::initializer_list<int> intlSets = {}) {
    QString p(80, '0');
    for (int n : codePages) p[n - 1] = '1';
    for (int n : intlSets) p[60 + n - 1] = '1';
    return p;
}

class OpenRomActivation : public vxtest::MainFixture {
protected:
    // Registers set 1 with one row per present code page and international set.
    void Register(const QString &flags, const QString &geometry, const QString &presence,
                  const QString &name = "PT-100;V1.00") {
        RomCount = 1;
        auto &rows = RomData[1];
        for (auto &r : rows) r.clear();
        rows[SetNameRow] = name;
        rows[FlagsRow] = flags;
        rows[GeometryRow] = geometry;
        rows[PresenceRow] = presence;
        for (int n = 1; n <= 60; ++n)
            if (presence[n - 1] == '1') rows[n] = "000100";
        for (int n = 61; n <= 80; ++n)
            if (presence[n - 1] == '1') rows[n] = "000200";
        CurRom = 1;
    }
    // File > New without a question (nothing edited, no file named).
    void Reset() {
        RomFileName.clear();
        RomEdited = false;
        FileNew();
        ASSERT_FALSE(DlgFlag);
    }
    QString Fixture(const QByteArray &text, const QString &name = "rom.hex") {
        const QString p = path(name);
        vxtest::WriteFile(p, text);
        return p;
    }
};

struct FlagCase {
    const char *flags;
    std::initializer_list<int> codePages;
    int layout;
    bool halfDot;
    int sizeCode;
    bool nvUser;  // NvUserArea and NV User Registration
    bool makeCg;
};

TEST_F(OpenRomActivation, FlagsRowTable) {
    const FlagCase cases[] = {
        {"103R", {1}, 1, false, 3, false, false},
        {"000R", {1}, 0, false, 2, false, false},  // size digit 0 activates as 2
        {"009R", {1}, 0, false, 2, false, false},  // 9 as well
        {"0X5R", {1}, 0, false, 5, false, false},
        {"010R", {1}, 0, true, 2, false, false},
        {"308F", {1, 60}, 3, false, 8, true, true},
        {"308f", {1, 60}, 3, false, 8, false, false},  // lower-case f is no flash
        {"207F", {1}, 2, false, 7, false, true},        // no code page 60: no NV user area
        {"206F", {60}, 2, false, 6, true, false},       // size 6: no Kanji maker
        {"5012", {1}, 0, false, 1, false, false},       // layout above 3 reads 0
        {"A1", {1}, 0, true, 2, false, false},          // too short: no size digit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        Reset();
        Register(c.flags, "12240203", Presence(c.codePages));
        DlgFlag = false;
        EXPECT_FALSE(OpenRomFile());  // no file named
        EXPECT_FALSE(DlgFlag);
        EXPECT_EQ(GlyphLayout, c.layout);
        EXPECT_EQ(HalfDot, c.halfDot);
        EXPECT_EQ(RomSizeCode, c.sizeCode);
        EXPECT_EQ(NvUserArea, c.nvUser);
        EXPECT_EQ(win->MnuFileNVUserSet->isEnabled(), c.nvUser);
        EXPECT_EQ(win->MnuToolMakeCG->isEnabled(), c.makeCg);
    }
}

struct GeometryCase {
    const char *flags;
    const char *group;
    int w, h, x, y, bytes;
};

TEST_F(OpenRomActivation, GeometryRowClampsTable) {
    const GeometryCase cases[] = {
        {"0003", "12240203", 12, 24, 12, 3, 36},  // column layout: X is the width
        {"0003", "04067203", 12, 24, 12, 3, 36},  // width below 5, height below 7
        {"2003", "04067203", 12, 24, 2, 24, 48},  // row layout: Y is the height
        {"1003", "16321205", 16, 32, 16, 3, 48},  // Y above 4 becomes 3, not 4
        {"1003", "16320104", 16, 32, 16, 4, 64},
        {"3003", "08160316", 8, 16, 2, 16, 32},   // row layout X above 2 becomes 2
        {"3003", "17330116", 12, 24, 1, 24, 24},  // above 16 / 32 fall back too
        {"2003", "12240024", 12, 24, 0, 0, 0},    // X 0: no bytes although present
        {"0003", "09170300", 9, 17, 0, 0, 0},     // Y 0: present, but no bytes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " " + c.group);
        Reset();
        // Font A carries the group under test; Font B keeps one font type present.
        Register(c.flags, QString(c.group) + "08160116", Presence({1}));
        OpenRomFile();
        EXPECT_EQ(FontWidth[0], c.w);
        EXPECT_EQ(FontHeight[0], c.h);
        EXPECT_EQ(FontXBytes[0], c.x);
        EXPECT_EQ(FontYBytes[0], c.y);
        EXPECT_EQ(BytesPerGlyph[0], c.bytes);
        // Absent font types C and D: width 12, height 24, no bytes.
        for (int f = 2; f < 4; ++f) {
            EXPECT_EQ(FontWidth[f], 12);
            EXPECT_EQ(FontHeight[f], 24);
            EXPECT_EQ(BytesPerGlyph[f], 0);
        }
    }
}

TEST_F(OpenRomActivation, PresenceRowMenus) {
    // Code pages 3 and 17 (row 17 empty, so absent), code page 60, one
    // international set; Font B and Font D.
    Register("0003", "00000000081601160000000012240203", Presence({3, 17, 60}, {2}));
    RomData[1][17].clear();
    OpenRomFile();
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(win->MnuSetCodePage[n]->isVisible(), n == 3 || n == 60);
        EXPECT_EQ(win->MnuSetCodePage[n]->isChecked(), n == 3);
    }
    EXPECT_EQ(CurCodePage, 3);
    EXPECT_FALSE(win->MnuSetCodePage[0]->isVisible());
    EXPECT_TRUE(win->MnuSetINChar->isVisible());
    EXPECT_TRUE(win->SepaSC->isVisible());
    // Font A stays shown but disabled and unchecked; B is the first present.
    EXPECT_TRUE(win->MnuSetFontType[0]->isVisible());
    EXPECT_FALSE(win->MnuSetFontType[0]->isEnabled());
    EXPECT_FALSE(win->MnuSetFontType[0]->isChecked());
    EXPECT_TRUE(win->MnuSetFontType[1]->isVisible());
    EXPECT_TRUE(win->MnuSetFontType[1]->isChecked());
    EXPECT_FALSE(win->MnuSetFontType[2]->isVisible());
    EXPECT_TRUE(win->MnuSetFontType[3]->isVisible());
    EXPECT_FALSE(win->MnuSetFontType[3]->isChecked());
    EXPECT_EQ(FontType, 1);
    EXPECT_EQ(win->LblFontSize->text(), "( 8 x 16 )");
}

TEST_F(OpenRomActivation, OnlyIntlSetsOrNothing) {
    Register("0003", "12240203", Presence({}, {1}));
    OpenRomFile();
    EXPECT_FALSE(win->MnuSetCodePage[0]->isVisible());
    EXPECT_TRUE(win->MnuSetINChar->isVisible());
    EXPECT_FALSE(win->SepaSC->isVisible());
    EXPECT_EQ(CurCodePage, 0);

    Reset();
    Register("0003", "12240203", Presence({}));
    OpenRomFile();
    EXPECT_TRUE(win->MnuSetCodePage[0]->isVisible());
    EXPECT_FALSE(win->MnuSetINChar->isVisible());
    EXPECT_TRUE(win->MnuFileSave->isEnabled());
}

TEST_F(OpenRomActivation, OnlyFontC) {
    Register("0003", "000000000000000012240203", Presence({1}));
    OpenRomFile();
    EXPECT_TRUE(win->MnuSetFontType[0]->isVisible());
    EXPECT_FALSE(win->MnuSetFontType[0]->isEnabled());
    EXPECT_FALSE(win->MnuSetFontType[0]->isChecked());
    EXPECT_FALSE(win->MnuSetFontType[1]->isVisible());
    EXPECT_TRUE(win->MnuSetFontType[2]->isVisible());
    EXPECT_TRUE(win->MnuSetFontType[2]->isChecked());
    EXPECT_EQ(FontType, 2);
}

TEST_F(OpenRomActivation, NoFontTypeLeavesFlagAndImage) {
    // Width-and-height or byte group "0000": no font type at all.
    const QString file = Fixture("S1050010AABB00\r\n");
    for (const char *g : {"", "00001203", "12240000"}) {
        SCOPED_TRACE(g);
        Reset();
        Register("308F", g, Presence({1, 60}, {1}));
        RomFileName = file;
        for (bool entry : {false, true}) {
            DlgFlag = entry;
            EXPECT_FALSE(OpenRomFile());
            EXPECT_EQ(DlgFlag, entry);  // untouched
        }
        EXPECT_TRUE(win->MnuSetCodePage[1]->isVisible());  // steps before the font types still ran
        EXPECT_FALSE(NvUserArea);
        EXPECT_EQ(RomSizeCode, 3);
        EXPECT_FALSE(win->MnuFileSave->isEnabled());
        EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0x00);  // file not read
        EXPECT_EQ(RomPage.byteAt({0, 0, 0x11}), 0x00);
    }
}

TEST_F(OpenRomActivation, FileReadFillsAndLabels) {
    const QString file = Fixture("S1050010AABB00\r\nS1056010CCDD00\r\nS2061F0000EEFF00\r\n", "My ROM.hex");
    Register("008F", "12240203", Presence({2, 60}), "  PT-310 ;  V2.01  ");
    RomData[1][VersionLocRow] = "00010002";
    RomData[1][ModelNameLocRow] = "00020019";
    RomFileName = file;
    ASSERT_TRUE(OpenRomFile());
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x12}), 0xFF);         // pre-filled with FFh
    EXPECT_EQ(RomPage.byteAt({0, 0x5F, 0xFF}), 0xFF);
    EXPECT_EQ(RomPage.byteAt({0, 0x60, 0x00}), 0x00);      // NV user area 006000h-007FFFh is 00h
    EXPECT_EQ(RomPage.byteAt({0, 0x60, 0x10}), 0xCC);      // ... and the file still lands there
    EXPECT_EQ(RomPage.byteAt({0, 0x7F, 0xFF}), 0x00);
    EXPECT_EQ(RomPage.byteAt({0, 0x80, 0x00}), 0xFF);
    EXPECT_EQ(RomPage.byteAt({31, 0, 0x00}), 0xEE);
    EXPECT_EQ(RomPage.byteAt({31, 255, 0xFF}), 0xFF);
    EXPECT_EQ(win->LblROMFile->text(), "My ROM.hex");
    EXPECT_EQ(win->LblModelName->text(), "PT-310");
    EXPECT_EQ(win->LblROMVersion->text(), "V2.01");
    EXPECT_EQ(win->LblFontSize->text(), "( 12 x 24 )");
    EXPECT_TRUE(win->MnuSetCodePage[2]->isChecked());
    EXPECT_TRUE(win->MnuSetROMVersion->isEnabled());
    EXPECT_TRUE(win->MnuSetModelName->isEnabled());
    for (QAction *a : {win->MnuFileSave, win->MnuFilePrintList, win->MnuFileSendROMData, win->MnuFileGetROMData})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(win->PrBar->isVisible());
    EXPECT_EQ(win->PrBar->value(), 0);
    EXPECT_EQ(win->StBar->panel1->text(), " Now Reading the Font Data...");
    EXPECT_FALSE(RomEdited);
}

TEST_F(OpenRomActivation, EmptyFileIsAllFF) {
    Register("0003", "12240203", Presence({1}));
    RomFileName = Fixture("");
    ASSERT_TRUE(OpenRomFile());
    EXPECT_FALSE(DlgFlag);
    EXPECT_TRUE(std::all_of(RomPage.data(), RomPage.data() + RomPage.size(), [](char c) { return c == 'F'; }));
    EXPECT_EQ(win->LblROMFile->text(), "rom.hex");
}

TEST_F(OpenRomActivation, NoFileKeepsZeroImageAndTextItemsOff) {
    Register("0003", "12240203", Presence({1}));
    RomData[1][VersionLocRow] = "00010005";
    RomData[1][ModelNameLocRow] = "00020005";
    EXPECT_FALSE(OpenRomFile());
    EXPECT_FALSE(DlgFlag);
    EXPECT_FALSE(win->MnuSetROMVersion->isEnabled());
    EXPECT_FALSE(win->MnuSetModelName->isEnabled());
    EXPECT_TRUE(win->MnuFileSave->isEnabled());
    EXPECT_EQ(win->LblROMFile->text(), "-----");
    EXPECT_TRUE(std::all_of(RomPage.data(), RomPage.data() + RomPage.size(), [](char c) { return c == '0'; }));
}

TEST_F(OpenRomActivation, TextLocationLengths) {
    const QString file = Fixture("S9030000FC\r\n");
    const std::pair<const char *, bool> cases[] = {
        {"00010001", false}, {"00010002", true}, {"00010019", true}, {"00010020", false}, {"", false}, {"0001", false}};
    for (const auto &[loc, on] : cases) {
        SCOPED_TRACE(loc);
        Reset();
        Register("0003", "12240203", Presence({1}));
        RomData[1][VersionLocRow] = loc;
        RomData[1][ModelNameLocRow] = loc;
        RomFileName = file;
        OpenRomFile();
        EXPECT_EQ(win->MnuSetROMVersion->isEnabled(), on);
        EXPECT_EQ(win->MnuSetModelName->isEnabled(), on);
    }
}

TEST_F(OpenRomActivation, ParallelInterfaceLeavesTransferOff) {
    Register("0003", "12240203", Presence({1}));
    IfParallel = 1;
    RomFileName = Fixture("S1050010AABB00\r\n");
    ASSERT_TRUE(OpenRomFile());
    EXPECT_TRUE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());
    EXPECT_FALSE(win->MnuFileGetROMData->isEnabled());
}

TEST_F(OpenRomActivation, FailedReadKeepsMenusButNoLabels) {
    Register("0003", "12240203", Presence({1}));
    RomFileName = path("open_missing.hex");
    EXPECT_FALSE(OpenRomFile());
    EXPECT_TRUE(DlgFlag);
    EXPECT_TRUE(win->MnuSetCodePage[1]->isVisible());
    EXPECT_FALSE(win->MnuSetCodePage[1]->isChecked());
    EXPECT_EQ(FontWidth[0], 12);
    EXPECT_EQ(win->LblROMFile->text(), "-----");
    EXPECT_EQ(win->LblModelName->text(), "-----");
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());
    EXPECT_FALSE(win->PrBar->isVisible());

    // A bank field of 20h with data fails the same way, after what came before was stored.
    Reset();
    Register("0003", "12240203", Presence({1}));
    RomFileName = VX_FIXTURES "/open_badbank.hex";
    EXPECT_FALSE(OpenRomFile());
    EXPECT_TRUE(DlgFlag);
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x12);
    EXPECT_EQ(RomPage.byteAt({0, 2, 0}), 0xFF);
}

TEST_F(OpenRomActivation, NameWithoutSemicolon) {
    Register("0003", "12240203", Presence({1}), "Hand edited");
    OpenRomFile();
    EXPECT_EQ(win->LblROMVersion->text(), "Hand edited");
    EXPECT_EQ(win->LblModelName->text(), "-----");
}

TEST_F(OpenRomActivation, LoadForMakeReadsOverZeroImage) {
    DlgParam = VX_FIXTURES "/open_stops.hex";
    DlgFlag = true;
    LoadRomHexForMake();
    EXPECT_TRUE(DlgFlag);  // untouched
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x48);
    EXPECT_EQ(RomPage.byteAt({0, 1, 5}), 0x00);  // not covered: stays 00h
    EXPECT_EQ(win->LblROMFile->text(), "-----");
    EXPECT_FALSE(win->PrBar->isVisible());

    // A missing file changes nothing and shows nothing.
    Reset();
    DlgParam = path("gone.hex");
    DlgFlag = false;
    LoadRomHexForMake();
    EXPECT_FALSE(DlgFlag);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(std::all_of(RomPage.data(), RomPage.data() + RomPage.size(), [](char c) { return c == '0'; }));
}

}  // namespace
