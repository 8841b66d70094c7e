// The Kanji editor worked through Tool > Make Kanji(CG) Font: its opening
// state, Set and its edit-mark rules, navigation, painting and the rolls.
#include "KanjiFixture.h"

#include "model/CGEdit.h"

#include <QToolButton>

using namespace vx;
using vxtest::KanjiFixture;

namespace {

class KanjiDialog : public KanjiFixture {};

std::string Repeat(const char *two, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += two;
    return s;
}

TEST_F(KanjiDialog, OpensAt3021WithTheSmallFontIgnoredAndTheJapaneseMarker) {
    // Row 0 of 3021h: columns 0 and 23.
    PutGlyph24(0x30, 0x21, "800001" + Repeat("00", 69));
    CGMark[0x10][0x21] = 1;
    WriteLanguageMarker(RomPage, CGChinese);
    Run([&](DlgKanji &d) {
        EXPECT_EQ(d.windowTitle(), "Make/Edit CG(Kanji) Font");
        EXPECT_EQ(Code(d), "3021");
        EXPECT_EQ(d.LblCGAddr[4]->text(), "H");
        EXPECT_EQ(d.LblCGROMAddr->text(), "0C1080h");
        EXPECT_EQ(d.CG24[0][0], 1);
        EXPECT_EQ(d.CG24[23][0], 1);
        EXPECT_EQ(d.CG24[1][0], 0);
        EXPECT_TRUE(d.ShpCGEdit->isHidden());  // marks are cleared at opening
        EXPECT_TRUE(d.MnuLanguageCode[0]->isChecked());
        EXPECT_FALSE(d.MnuLanguageCode[1]->isChecked());
        EXPECT_FALSE(d.MnuLanguageCode[2]->isEnabled());
        EXPECT_EQ(d.LblLanguage->text(), "Japanese");
        EXPECT_TRUE(d.MnuEditIgnore->isChecked());
        EXPECT_FALSE(d.LineCGS->isHidden());
        EXPECT_FALSE(d.PicCGS->isEnabled());
        EXPECT_TRUE(d.PicCGS2->isHidden());
        EXPECT_TRUE(d.UpDwCGSUD->isHidden());
        EXPECT_TRUE(d.CmdCGSOrg->isHidden());
        EXPECT_FALSE(d.MnuEdit16->isEnabled());
        EXPECT_FALSE(d.MnuFileLoad16->isEnabled());
        EXPECT_FALSE(d.MnuToolClear16->isEnabled());
        EXPECT_FALSE(d.MnuToolOnlyFontB->isEnabled());
        EXPECT_FALSE(d.MnuEdit24Paste->isEnabled());
        EXPECT_FALSE(d.MnuEdit16Paste->isEnabled());
        EXPECT_TRUE(d.MnuEditPasteMode[0]->isChecked());
        EXPECT_TRUE(d.MnuToolConvertRow->isEnabled());
        EXPECT_FALSE(d.MnuEditFullCode->isChecked());
        EXPECT_TRUE(d.PrBCG->isHidden());
        EXPECT_EQ(d.PrBCG->maximum(), 12500);
        EXPECT_EQ(d.LblCGPosition->text(), "( 0 , 0 )");
        EXPECT_EQ(d.MnuEdit24Clear->shortcut(), QKeySequence("Ctrl+D"));
        EXPECT_TRUE(d.MnuEdit16Clear->shortcut().isEmpty());
        EXPECT_EQ(d.MnuEdit24Turn90->text(), " 90 degree turn");
    });
    EXPECT_EQ(win->StBar->panel1->text(), " Make/Edit CG Font Data");
    EXPECT_EQ(CGMark[0x10][0x21], 0);
    EXPECT_EQ(ByteAt(0x1FFFFD), 0x00);
    EXPECT_EQ(ByteAt(0x1FFFFE), 0x55);
    EXPECT_EQ(ByteAt(0x1FFFFF), 0xAA);
    EXPECT_FALSE(RomEdited);
}

TEST_F(KanjiDialog, JapaneseCaptionsReplaceTheMenusOnly) {
    LangJpn = true;
    Run([&](DlgKanji &d) {
        EXPECT_EQ(d.MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d.MnuEdit24->title(), QString::fromUtf8("24x24漢字 (&L)"));
        EXPECT_EQ(d.MnuEdit16Turn90->text(), QString::fromUtf8(" 90度回転"));
        EXPECT_EQ(d.MnuToolDelete16->text(), QString::fromUtf8("16x16 フォント全削除(&D)"));
        EXPECT_EQ(d.MnuToolLoad8M->text(), QString::fromUtf8("８ＭのＲＯＭデータを開く(&O)"));
        EXPECT_EQ(d.MnuLanguageCode[1]->text(), QString::fromUtf8("中国語 GB2312-80 (&C)"));
        EXPECT_EQ(d.MnuEditPasteMode[1]->text(), " OR");
        EXPECT_EQ(d.CmdCGSet->text(), "Set");
        EXPECT_EQ(d.LblLanguage->text(), "Japanese");
        // The bar is placed for its Japanese captions, so no item is folded away.
        EXPECT_GE(d.MenuBar->height(), d.MenuBar->sizeHint().height());
        EXPECT_GE(d.PicCG->y(), d.MenuBar->height());
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);
    });
}

// Set writes a glyph only when its digits differ; outside a conversion that
// marks the code and the image as edited.
TEST_F(KanjiDialog, SetWritesChangedGlyphsWithTheMarkAndUnsavedFlag) {
    const std::string upper = "0123456789ABCDEF" + Repeat("5A", 64);
    const std::string upper16 = Repeat("C3", 32);
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        GlyphLayout = Byte(layout);
        PutGlyph24(0x30, 0x21, upper);
        PutGlyph16(0x30, 0x21, upper16);
        RomEdited = false;
        const RomImage before = RomPage;
        Run([&](DlgKanji &d) {
            d.MnuEditIgnore->trigger();  // the 16x16 glyph in use
            EXPECT_FALSE(d.MnuEditIgnore->isChecked());
            d.CmdCGSet->click();
            EXPECT_TRUE(d.ShpCGEdit->isHidden());
        });
        EXPECT_FALSE(RomEdited);
        EXPECT_EQ(CGMark[0x10][0x21], 0);
        // Only the marker write differs from the image before.
        EXPECT_EQ(std::memcmp(before.data(), RomPage.data(), before.size() - 6), 0);
    }

    // Lower-case digits count as changed: rewritten in upper case and marked.
    GlyphLayout = LeftToRight;
    std::string lower = upper;
    for (char &c : lower) c = char(std::tolower(c));
    PutGlyph24(0x30, 0x21, lower);
    Run([&](DlgKanji &d) {
        d.CmdCGSet->click();
        EXPECT_FALSE(d.ShpCGEdit->isHidden());
    });
    EXPECT_EQ(Glyph24(0x30, 0x21), upper);
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(CGMark[0x10][0x21], 1);

    // With the small font ignored only the 24x24 glyph is written.
    RomEdited = false;
    PutGlyph16(0x30, 0x21, "ab" + Repeat("00", 31));
    Run([&](DlgKanji &d) {
        d.CG16[0][0] = 1;
        d.CmdCGSet->click();
        EXPECT_TRUE(d.ShpCGEdit->isHidden());
    });
    EXPECT_EQ(Glyph16(0x30, 0x21), "ab" + Repeat("00", 31));
    EXPECT_FALSE(RomEdited);

    // A painted dot goes into the slot in the set's layout.
    Run([&](DlgKanji &d) {
        d.CG24[21][1] = 1;
        d.CmdCGSet->click();
    });
    EXPECT_EQ(ByteAt(0x0C1080 + 5), 0xAF);  // row 1, byte 2 (ABh): column 21 is bit 2
    EXPECT_TRUE(RomEdited);
}

// 7F7Fh: its 16x16 glyph shows the marker bytes but is never stored, and its
// 16x16 controls are disabled while it is the current code.
TEST_F(KanjiDialog, TheMarkerCodeIsShownButNeverEncoded) {
    PutGlyph16(0x7F, 0x7F, Repeat("00", 29) + "123456");
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        for (int i = 0; i < 4; ++i) d.UpDwCG[3]->UpButton->click();  // 3021h -> 7021h
        d.UpDwCG[2]->DownButton->click();                               // 7F21h
        for (int i = 0; i < 5; ++i) d.UpDwCG[1]->UpButton->click();  // 7F71h
        for (int i = 0; i < 14; ++i) d.UpDwCG[0]->UpButton->click();  // 7F7Fh
        EXPECT_EQ(Code(d), "7F7F");
        EXPECT_EQ(d.LblCGROMAddr->text(), "1FFF80h");
        // The marker written at opening: 00h 55h AAh, in row 14-15 of the glyph.
        EXPECT_EQ(d.CG16[15][14], 0);
        EXPECT_EQ(d.CG16[1][15], 1);  // 55h: columns 1, 3, 5, 7 of row 15
        EXPECT_EQ(d.CG16[8][15], 1);  // AAh: columns 8, 10, 12, 14
        EXPECT_EQ(d.CG16[9][15], 0);
        EXPECT_FALSE(d.PicCGS->isEnabled());
        EXPECT_FALSE(d.UpDwCGSUD->isEnabled());
        EXPECT_FALSE(d.CmdCGSOrg->isEnabled());
        EXPECT_FALSE(d.MnuEdit16->isEnabled());
        EXPECT_TRUE(d.MnuFileSave16->isEnabled());
        CGDelete(d.CG16, 16);
        d.ChkCG1Up->setChecked(true);
        d.CmdCGSetClick();
        EXPECT_EQ(Code(d), "2020");  // "+1" steps on, Full Code off
        EXPECT_TRUE(d.PicCGS->isEnabled());
        EXPECT_TRUE(d.MnuEdit16->isEnabled());
    });
    EXPECT_EQ(Glyph16(0x7F, 0x7F), Repeat("00", 29) + "0055AA");
}

TEST_F(KanjiDialog, CodeAndDigitSpinnersWrap) {
    struct Step { int hi, lo; bool up, full; int hi2, lo2; };
    const Step code[] = {
        {0x20, 0x7F, true, false, 0x21, 0x20}, {0x20, 0x7F, true, true, 0x21, 0x00},
        {0x7F, 0x7F, true, false, 0x20, 0x20}, {0x7F, 0x7F, true, true, 0x20, 0x00},
        {0x21, 0x20, false, false, 0x20, 0x7F}, {0x20, 0x20, false, false, 0x7F, 0x7F},
        {0x21, 0x00, false, true, 0x20, 0x7F}, {0x20, 0x00, false, true, 0x7F, 0x7F},
        {0x30, 0x21, true, false, 0x30, 0x22}, {0x30, 0x21, false, true, 0x30, 0x20},
    };
    for (const Step &s : code) {
        int hi = s.hi, lo = s.lo;
        CGStepCode(hi, lo, s.up, s.full);
        EXPECT_EQ(hi << 8 | lo, s.hi2 << 8 | s.lo2) << std::hex << (s.hi << 8 | s.lo) << " up " << s.up;
    }
    struct Digit { int d; int hi, lo; bool up, full; int hi2, lo2; };
    const Digit digit[] = {
        {0, 0x30, 0x2F, true, false, 0x30, 0x20}, {0, 0x30, 0x20, false, false, 0x30, 0x2F},
        {1, 0x30, 0x75, true, false, 0x30, 0x25}, {1, 0x30, 0x75, true, true, 0x30, 0x05},
        {1, 0x30, 0x25, false, false, 0x30, 0x75}, {1, 0x30, 0x05, false, true, 0x30, 0x75},
        {2, 0x3F, 0x21, true, false, 0x30, 0x21}, {2, 0x30, 0x21, false, false, 0x3F, 0x21},
        {3, 0x7A, 0x21, true, false, 0x2A, 0x21}, {3, 0x2A, 0x21, false, false, 0x7A, 0x21},
    };
    for (const Digit &s : digit) {
        int hi = s.hi, lo = s.lo;
        CGStepDigit(hi, lo, s.d, s.up, s.full);
        EXPECT_EQ(hi << 8 | lo, s.hi2 << 8 | s.lo2) << "digit " << s.d << " from " << std::hex << (s.hi << 8 | s.lo);
    }

    // Through the dialog: each press is one step, repeated presses too; Full
    // Code off below 20h moves to 20h and reloads.
    PutGlyph24(0x30, 0x20, "80" + Repeat("00", 71));
    Run([&](DlgKanji &d) {
        for (int i = 0; i < 3; ++i) d.UpDwCGCC->UpButton->click();
        EXPECT_EQ(Code(d), "3024");
        d.MnuEditFullCode->trigger();
        EXPECT_TRUE(d.MnuEditFullCode->isChecked());
        EXPECT_TRUE(d.MnuToolConvertCol->isEnabled());
        d.UpDwCG[1]->DownButton->click();
        d.UpDwCG[1]->DownButton->click();
        EXPECT_EQ(Code(d), "3004");
        EXPECT_EQ(d.LblCGROMAddr->text(), "0C0200h");
        d.MnuEditFullCode->trigger();
        EXPECT_EQ(Code(d), "3020");
        EXPECT_EQ(d.CG24[0][0], 1);
        EXPECT_FALSE(d.MnuToolConvertRow->isEnabled());
        EXPECT_FALSE(d.MnuToolConvertCol->isEnabled());
        d.MnuEditFullCode->trigger();
        EXPECT_TRUE(d.MnuToolConvertRow->isEnabled());
        d.MnuEditFullCode->trigger();  // off at 3020h: only the menu state changes
        EXPECT_EQ(Code(d), "3020");
        EXPECT_FALSE(d.MnuToolConvertRow->isEnabled());
        EXPECT_FALSE(d.MnuToolConvertCol->isEnabled());
    });
}

TEST_F(KanjiDialog, LanguageMenuWritesTheMarkerWithoutEditing) {
    Run([&](DlgKanji &d) {
        d.MnuLanguageCode[1]->trigger();
        EXPECT_TRUE(d.MnuLanguageCode[1]->isChecked());
        EXPECT_FALSE(d.MnuLanguageCode[0]->isChecked());
        EXPECT_EQ(d.LblLanguage->text(), "Chinese");
        EXPECT_EQ(ByteAt(0x1FFFFD), 0x01);
        EXPECT_EQ(LanguageDigit(RomPage), '1');
    });
    EXPECT_FALSE(RomEdited);
    Run([&](DlgKanji &d) { EXPECT_EQ(d.LblLanguage->text(), "Japanese"); });
    EXPECT_EQ(ByteAt(0x1FFFFD), 0x00);
}

// Painting follows the mouse: press, drag, release. A fast drag paints every
// dot it passes, even when the moves arrive far apart.
TEST_F(KanjiDialog, PaintingWithTheMouse) {
    PutGlyph24(0x30, 0x21, Repeat("00", 72));
    Run([&](DlgKanji &d) {
        d.show();
        ASSERT_TRUE(vxtest::WaitExposed(&d));
        QWindow *w = d.windowHandle();
        // Right after opening a left button held over the 24x24 grid paints
        // nothing, until another event reaches the grid.
        d.PicCGMouse(1, 36, 36);
        EXPECT_EQ(d.CG24[3][3], 0);
        EXPECT_TRUE(d.SkipLeft24);
        QTest::mouseMove(w, DotAt(d, d.PicCG, 4, 4));
        EXPECT_FALSE(d.SkipLeft24);
        EXPECT_EQ(d.LblCGPosition->text(), "( 5 , 5 )");

        QTest::mousePress(w, Qt::LeftButton, {}, DotAt(d, d.PicCG, 0, 2));
        QTest::mouseMove(w, DotAt(d, d.PicCG, 12, 8));  // one far move
        QTest::mouseMove(w, DotAt(d, d.PicCG, 23, 2));
        QTest::mouseRelease(w, Qt::LeftButton, {}, DotAt(d, d.PicCG, 23, 2));
        for (int x = 0; x <= 12; ++x) {
            const int y = 2 + (6 * x + 6) / 12;  // the dot nearest the line
            EXPECT_EQ(d.CG24[x][y], 1) << x << "," << y;
        }
        int set = 0;
        for (int x = 0; x < 24; ++x)
            for (int y = 0; y < 24; ++y) set += d.CG24[x][y];
        EXPECT_EQ(set, 24);  // one dot per column on the way, nothing else
        EXPECT_EQ(d.PicCG->point(6, 26), qRgb(0, 0, 255));
        EXPECT_EQ(d.PicCG2->point(2, 4), d.PicCG2->palette().color(QPalette::WindowText).rgb());
        EXPECT_EQ(d.LblCGPosition->text(), "( 24 , 3 )");

        // A new stroke is not joined to the last one; the right button clears.
        QTest::mousePress(w, Qt::RightButton, {}, DotAt(d, d.PicCG, 0, 2));
        QTest::mouseRelease(w, Qt::RightButton, {}, DotAt(d, d.PicCG, 0, 2));
        EXPECT_EQ(d.CG24[0][2], 0);
        EXPECT_EQ(d.CG24[12][8], 1);
        EXPECT_EQ(d.PicCG->point(6, 26), qRgb(255, 255, 255));
        EXPECT_EQ(d.PicCG->point(1, 26), qRgb(0, 255, 0));  // the grid line stays
    });
    EXPECT_FALSE(RomEdited);  // painting alone stores nothing
}

TEST_F(KanjiDialog, PaintingRulesAtTheEdgesAndRepeats) {
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        d.PicCGMouse(0, 100, 100);  // ends the first-press guard
        d.PicCGMouse(1, 2, 2);
        EXPECT_EQ(d.CG24[0][0], 1);
        EXPECT_EQ(d.LblCGPosition->text(), "( 1 , 1 )");
        EXPECT_EQ(d.PicCG->point(6, 6), qRgb(0, 0, 255));
        d.PicCGRelease();
        d.PicCGMouse(1, 242, 20);  // past the last dot
        EXPECT_EQ(d.LblCGPosition->text(), "( 1 , 1 )");
        d.PicCGMouse(1, -7, 241);  // dot (0, 23)
        EXPECT_EQ(d.CG24[0][23], 1);
        d.PicCGRelease();
        // The same button at the same pixel as the last painting event: nothing.
        d.GlyphDelete(24);
        d.PicCGMouse(1, -7, 241);
        EXPECT_EQ(d.CG24[0][23], 0);
        d.PicCGMouse(1, -6, 241);
        EXPECT_EQ(d.CG24[0][23], 1);
        d.PicCGRelease();
        // A drag that leaves the grid and comes back elsewhere is not joined
        // across the outside.
        d.GlyphDelete(24);
        d.PicCGMouse(1, 12, 12);
        d.PicCGMouse(1, 250, 12);
        d.PicCGMouse(1, 232, 212);
        d.PicCGRelease();
        EXPECT_EQ(d.CG24[1][1] + d.CG24[23][21], 2);
        int set = 0;
        for (const auto &column : d.CG24)
            for (Byte dot : column) set += dot;
        EXPECT_EQ(set, 2);
        // Middle button, both buttons or none: only the label.
        d.PicCGMouse(4, 52, 52);
        d.PicCGMouse(3, 62, 52);
        EXPECT_EQ(d.LblCGPosition->text(), "( 7 , 6 )");
        EXPECT_EQ(d.CG24[5][5] + d.CG24[6][5], 0);
        // The 16x16 grid has no first-press guard; 162 is past its last dot.
        d.PicCGSMouse(1, 152, 152);
        EXPECT_EQ(d.CG16[15][15], 1);
        EXPECT_EQ(d.LblCGSPosition->text(), "( 16 , 16 )");
        d.PicCGSMouse(1, 162, 152);
        EXPECT_EQ(d.LblCGSPosition->text(), "( 16 , 16 )");
    });
}

TEST_F(KanjiDialog, RollsAndGlyphCommandsChangeOnlyTheGrids) {
    PutGlyph24(0x30, 0x21, "FFFFFF" + Repeat("00", 69));  // top row full
    const RomImage before = RomPage;
    Run([&](DlgKanji &d) {
        d.UpDwCGUD->UpButton->click();  // roll up: the top row to the bottom
        for (int x = 0; x < 24; ++x) EXPECT_EQ(d.CG24[x][23], 1);
        EXPECT_EQ(d.CG24[0][0], 0);
        d.UpDwCGUD->DownButton->click();
        EXPECT_EQ(d.CG24[5][0], 1);
        d.UpDwCGLR->UpButton->click();
        d.GlyphCopy(24);
        EXPECT_TRUE(d.MnuEdit24Paste->isEnabled());
        EXPECT_FALSE(d.MnuEdit16Paste->isEnabled());
        d.MnuEdit24Cut->trigger();
        EXPECT_EQ(d.CG24[5][0], 0);
        d.UpDwCGCC->UpButton->click();  // another code
        d.MnuEdit24Paste->trigger();
        EXPECT_EQ(d.CG24[5][0], 1);
        EXPECT_EQ(Code(d), "3022");
        d.UpDwCGCC->DownButton->click();  // back: the image's glyph again
        d.MnuEdit24Rev->trigger();
        EXPECT_EQ(d.CG24[0][0], 0);
        EXPECT_EQ(d.CG24[0][1], 1);
        d.CmdCGOrg->click();
        EXPECT_EQ(d.CG24[0][0], 1);
        d.MnuEditPasteMode[2]->trigger();
        EXPECT_EQ(d.PasteMode, 2);
        EXPECT_FALSE(d.MnuEditPasteMode[0]->isChecked());
        d.MnuEditPasteMode[2]->trigger();
        EXPECT_TRUE(d.MnuEditPasteMode[2]->isChecked());
        EXPECT_TRUE(d.ShpCGEdit->isHidden());
    });
    EXPECT_FALSE(RomEdited);
    EXPECT_EQ(std::memcmp(before.data(), RomPage.data(), before.size() - 6), 0);
}

// Each arrow of the four roll spinners rolls its own grid one dot its way,
// with wrap-around, and leaves the other grid alone.
TEST_F(KanjiDialog, EachRollArrowRollsItsOwnGridItsWay) {
    PutGlyph24(0x30, 0x21, "80" + Repeat("00", 71));  // dot (0, 0)
    PutGlyph16(0x30, 0x21, "80" + Repeat("00", 31));
    struct Case {
        UpDown *DlgKanji::*spinner;
        bool up;
        int n, x, y;  // the grid rolled and where its dot (0, 0) goes
    };
    const Case cases[] = {
        {&DlgKanji::UpDwCGUD, true, 24, 0, 23},  {&DlgKanji::UpDwCGUD, false, 24, 0, 1},
        {&DlgKanji::UpDwCGLR, true, 24, 1, 0},   {&DlgKanji::UpDwCGLR, false, 24, 23, 0},
        {&DlgKanji::UpDwCGSUD, true, 16, 0, 15}, {&DlgKanji::UpDwCGSUD, false, 16, 0, 1},
        {&DlgKanji::UpDwCGSLR, true, 16, 1, 0},  {&DlgKanji::UpDwCGSLR, false, 16, 15, 0},
    };
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.n << (c.up ? " increasing" : " decreasing") << " arrow of "
                                            << (d.*c.spinner)->geometry().x());
            d.CmdCGOrg->click();
            d.CmdCGSOrg->click();
            QToolButton *arrow = c.up ? (d.*c.spinner)->UpButton : (d.*c.spinner)->DownButton;
            arrow->click();
            for (int n : {24, 16}) {
                const CGGrid &g = n == 24 ? d.CG24 : d.CG16;
                const int wantX = n == c.n ? c.x : 0, wantY = n == c.n ? c.y : 0;
                int set = 0;
                for (int x = 0; x < n; ++x)
                    for (int y = 0; y < n; ++y) set += g[std::size_t(x)][std::size_t(y)];
                EXPECT_EQ(set, 1) << n;
                EXPECT_EQ(g[std::size_t(wantX)][std::size_t(wantY)], 1) << n;
            }
        }
    });
}

// Copy and Cut enable the Paste of their own grid only.
TEST_F(KanjiDialog, CopyAndCutEnableThePasteOfTheirOwnGrid) {
    struct Case {
        QAction *DlgKanji::*item;
        bool paste24, paste16;
    };
    const Case cases[] = {
        {&DlgKanji::MnuEdit24Copy, true, false},
        {&DlgKanji::MnuEdit24Cut, true, false},
        {&DlgKanji::MnuEdit16Copy, false, true},
        {&DlgKanji::MnuEdit16Cut, false, true},
    };
    for (const Case &c : cases) {
        Run([&](DlgKanji &d) {
            d.MnuEditIgnore->trigger();
            (d.*c.item)->trigger();
            SCOPED_TRACE((d.*c.item)->text().toStdString() + (c.paste16 ? " 16x16" : " 24x24"));
            EXPECT_EQ(d.MnuEdit24Paste->isEnabled(), c.paste24);
            EXPECT_EQ(d.MnuEdit16Paste->isEnabled(), c.paste16);
        });
    }
}

// Escape does not close the editor, so grid edits not yet stored with Set
// stay; Close and the close box do close it.
TEST_F(KanjiDialog, EscapeKeepsTheEditorAndItsEdits) {
    PutGlyph24(0x30, 0x21, Repeat("00", 72));
    for (const bool closeBox : {false, true}) {
        bool closed = false;
        const bool open = Run([&](DlgKanji &d) {
            d.show();
            ASSERT_TRUE(vxtest::WaitExposed(&d));
            QWindow *w = d.windowHandle();
            d.activateWindow();
            ASSERT_TRUE(vxtest::WaitActive(&d));
            // A new pointer position on each round, so the move reaches the grid.
            const int x = closeBox ? 5 : 4;
            QTest::mouseMove(w, DotAt(d, d.PicCG, x, 4));
            QTest::mouseClick(w, Qt::LeftButton, {}, DotAt(d, d.PicCG, x, 4));
            ASSERT_EQ(d.CG24[x][4], 1);
            for (QWidget *focus : {static_cast<QWidget *>(d.ChkCG1Up), static_cast<QWidget *>(d.CmdCGSet)}) {
                focus->setFocus();
                EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), focus);
                EXPECT_TRUE(d.isVisible());
            }
            EXPECT_EQ(d.CG24[x][4], 1);
            if (closeBox) w->close();
            else d.MnuFileClose->trigger();
            closed = !d.isVisible();
        });
        EXPECT_TRUE(closed) << closeBox;
        EXPECT_FALSE(open);
    }
}

}  // namespace
