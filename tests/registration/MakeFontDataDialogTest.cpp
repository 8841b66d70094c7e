// The ROM font data editor as a dialog: its opening on the working set, the
// address editor, the targets, the locators, the search and registration.
#include "Refusals.h"
#include "TestSupport.h"

#include "core/RegData.h"
#include "registration/DlgMKFDT.h"
#include "registration/FontDataStep.h"

#include <QTest>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vx;
using platform::Answer;

namespace {

class MakeFontDataDialogTest : public vxtest::MainFixture {
protected:
    // SetUp seeds one registered set and the working set in row 0 of RomData. The dialog reads
    // these globals when it is built, so each test changes them before it calls open.
    void SetUp() override {
        MainFixture::SetUp();
        Models[1] = "TTM-T20";
        ModelCount = 1;
        CodePages[1] = "207FPC437 USA";
        CodePages[2] = "80FFKatakana";
        CodePages[3] = "80F";  // too short to be offered
        IntlChars[1] = "USA";
        IntlChars[2] = "France";
        RomCount = 1;
        // Row 0 of a set holds "model;version". The dialog splits it at the semicolon into the
        // model and version boxes.
        RomData[1][0] = "TM-T20;V1.00";
        // A new set for the model, as the model data step leaves it.
        auto &w = RomData[0];
        w[0] = "TM-T20;V2.00";
        for (int n = 1; n <= 60; ++n) w[n] = QString(24, '0');
        for (int n = 61; n <= 80; ++n) w[n] = QString(288, '0');
        w[GeometryRow] = "12241203" "09170902" "00000000" "00000000";
        // The third character is the ROM size code. '3' gives 512K, MaxPage 255 and the range
        // 0h..00FFFFh, as OpensOnTheWorkingSet expects.
        w[FlagsRow] = "00" "3R";
        // One presence character per set: index n-1 for code page n, and index 60+n-1 for
        // international set n. So indexes 0, 1 and 2 offer code pages 1 to 3, and index 60 offers
        // international set 1.
        w[PresenceRow] = QString(80, '0');
        w[PresenceRow][0] = '1';
        w[PresenceRow][1] = '1';
        w[PresenceRow][2] = '1';
        w[PresenceRow][60] = '1';
        // Locator rows hold six address digits followed by two count digits. All zero leaves the
        // locator unticked.
        w[VersionLocRow] = "00000000";
        w[ModelNameLocRow] = "00000000";
        DlgParam.clear();
    }

    // Opens the dialog and runs body on it while it is shown; then closes
    // it as its user does, with File > Close.
    void open(const std::function<void(DlgMKFDT &)> &body) {
        // ran proves the driver saw the dialog. Without it, a body that never ran would pass
        // silently.
        bool ran = false;
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgMKFDT *>(d);
            ASSERT_NE(dlg, nullptr);
            ran = true;
            body(*dlg);
            // A body that leaves the dialog open still ends through File > Close, so every test
            // leaves by the same route.
            if (dlg->isVisible()) dlg->MnuFileClose->trigger();
        });
        // Parented to win, whose status bar the registration tests read back.
        DlgMKFDT dlg(win.get());
        platform::ShowModal(&dlg);
        EXPECT_TRUE(ran);
    }
    // Queues the answers that the next message boxes take in order. The boxes themselves are
    // recorded and read through shown().
    void answer(std::initializer_list<Answer> a) { platform::msgBoxScript().answers.assign(a); }
    // Clicks the spinner's own arrow buttons, so a step goes through the same handlers as a user's
    // press rather than through setValue.
    static void up(UpDown *u) { QTest::mouseClick(u->UpButton, Qt::LeftButton); }
    static void down(UpDown *u) { QTest::mouseClick(u->DownButton, Qt::LeftButton); }
    // Labels 5..0 hold the six hex digits, most significant first. Labels 0,0,F,F,F,F at indexes
    // 5..0 give "00FFFF"; index 6 is not read.
    static QString digits(const std::array<QLabel *, 7> &l) {
        QString s;
        for (int k = 5; k >= 0; --k) s += l[k]->text();
        return s;
    }
    // The background marks the edit target: yellow while a label is targeted, white otherwise.
    static QColor colour(const QLabel *l) { return l->palette().color(QPalette::Window); }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void dblClick(QWidget *w) {
        QTest::mouseClick(w, Qt::LeftButton);
        // The single click first makes the label the target, then the double click copies its
        // address into the font's editor.
        QTest::mouseDClick(w, Qt::LeftButton);
    }
    static void PutBytes(std::uint32_t a, std::initializer_list<int> bytes) {
        for (int b : bytes) RomPage.setByte(RomAddress::fromLinear(a++), b);
    }
    // The number of black pixels of a preview.
    static int blackPixels(const PictureBox *p) {
        int n = 0;
        // Counts only opaque black, 0xFF000000, over the whole drawn surface.
        const QImage &img = p->surface();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == 0xFF000000u;
        return n;
    }
    // Every message box shown so far, in order, with title, text and icon.
    const std::vector<platform::MsgBoxRecord> &shown() { return platform::msgBoxScript().shown; }
};

const QColor kWhite(0xFF, 0xFF, 0xFF), kYellow(0xFF, 0xFF, 0x00);

// Names from the data file are shown in the Set menu as written: an "&" in
// them is no access key, and the label of the choice shows the name too.
TEST_F(MakeFontDataDialogTest, SetMenuShowsNamesWithAnAmpersandAsWritten) {
    // The entry "80FFKata & Kana" should read "02) 80h--FFh  Kata & Kana" with the ampersand kept
    // literal.
    CodePages[2] = "80FFKata & Kana";
    IntlChars[1] = "R&D";
    open([&](DlgMKFDT &d) {
        QAction *cp = d.MnuSetCP[2], *in = d.MnuSetIN[1];
        ASSERT_TRUE(cp->isVisible());
        ASSERT_TRUE(in->isVisible());
        // The caption as the menu draws it, and the access key it gives.
        EXPECT_EQ(cp->iconText(), "02) 80h--FFh  Kata & Kana");
        EXPECT_EQ(in->iconText(), "00) R&D");
        EXPECT_TRUE(QKeySequence::mnemonic(cp->text()).isEmpty());
        EXPECT_TRUE(QKeySequence::mnemonic(in->text()).isEmpty());
        // Choosing an entry copies its caption into the label with one leading space.
        cp->trigger();
        in->trigger();
        EXPECT_EQ(d.LblCodePage->text(), " 02) 80h--FFh  Kata & Kana");
        EXPECT_EQ(d.LblINChar->text(), " 00) R&D");
    });
}

TEST_F(MakeFontDataDialogTest, OpensOnTheWorkingSet) {
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.windowTitle(), "Edit/Make ROM Font Data");
        EXPECT_EQ(d.SSTab->currentIndex(), 4);
        EXPECT_TRUE(d.MnuFileRegist->isEnabled());
        EXPECT_FALSE(d.MnuFileSave->isEnabled());
        EXPECT_EQ(d.MnuSetCP[1]->text(), "01) 20h--7Fh  PC437 USA");
        EXPECT_TRUE(d.MnuSetCP[1]->isVisible());
        EXPECT_TRUE(d.MnuSetCP[2]->isVisible());
        EXPECT_FALSE(d.MnuSetCP[3]->isVisible());
        EXPECT_FALSE(d.MnuSetCP[0]->isVisible());
        EXPECT_EQ(d.MnuSetIN[1]->text(), "00) USA");
        EXPECT_TRUE(d.MnuSetIN[1]->isVisible());
        // France is named, but presence character 61 is '0', so set 2 is not offered.
        EXPECT_FALSE(d.MnuSetIN[2]->isVisible());
        EXPECT_EQ(d.LblCodePage->text(), "");
        EXPECT_EQ(d.LblROMSize->text(), "512K");
        EXPECT_EQ(d.LblROMSizeE->text(), "0h => 00FFFFh");
        EXPECT_EQ(d.MaxPage, 255);
        EXPECT_TRUE(d.SSTab->isTabEnabled(0));
        EXPECT_TRUE(d.SSTab->isTabEnabled(1));
        // The third font's geometry is zero ("00 x 00 dots", GlyphBytes 0), so its tab is
        // disabled.
        EXPECT_FALSE(d.SSTab->isTabEnabled(2));
        EXPECT_EQ(d.LblFontSize[1]->text(), "09 x 17 dots");
        EXPECT_EQ(d.LblFontSize[2]->text(), "00 x 00 dots");
        EXPECT_EQ(d.GlyphBytes[0], 36);
        EXPECT_EQ(d.GlyphBytes[1], 18);
        EXPECT_EQ(d.GlyphBytes[2], 0);
        EXPECT_EQ(d.TxtSelModelName->text(), "TM-T20");
        EXPECT_EQ(d.TxtSelROMVersion->text(), "V2.00");
        EXPECT_EQ(d.LblROMFileName->text(), "=== No ROM File ===");
        // An all-zero version locator leaves its tick clear and its count at 00.
        EXPECT_FALSE(d.ChkROMVersion->isChecked());
        EXPECT_EQ(d.LblROMVerByte->text(), "00");
        EXPECT_EQ(d.LblSearchAddr->text(), "000000h");
    });
}

TEST_F(MakeFontDataDialogTest, OpeningWithoutCodePagesOrSetsAndJapaneseCaptions) {
    RomData[0][PresenceRow] = QString(80, '0');
    RomData[0][PresenceRow][2] = '1';  // only code page 3, whose entry is too short
    LangJpn = true;
    // A path passed to the dialog appears as the ROM file name.
    DlgParam = "/roms/x.hex";
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.LblCodePage->text(), "");
        // A present but unusable code page leaves every entry hidden and the label blank, unlike
        // the all-absent case below.
        for (int n = 0; n <= 60; ++n) EXPECT_FALSE(d.MnuSetCP[n]->isVisible()) << n;
        EXPECT_EQ(d.LblINChar->text(), " === No Data ===");
        EXPECT_TRUE(d.MnuSetIN[0]->isVisible());
        EXPECT_FALSE(d.MnuSetIN[0]->isEnabled());
        EXPECT_EQ(d.MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d.MnuSet->title(), QString::fromUtf8("設定(&S)"));
        EXPECT_EQ(d.MnuFileRegist->text(), QString::fromUtf8("登録(&R)"));
        EXPECT_EQ(d.MnuSetINT->title(), QString::fromUtf8("国際文字(&I)"));
        EXPECT_EQ(d.MnuSetIN[0]->text(), QString::fromUtf8("無し"));
        EXPECT_EQ(d.LblROMFileName->text(), "/roms/x.hex");
        // The Japanese captions must still fit the menu bar's width.
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);
    });
    // With no code page present at all, the no-data entry appears instead.
    RomData[0][PresenceRow] = QString(80, '0');
    LangJpn = false;
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.LblCodePage->text(), " === No Data ===");
        EXPECT_TRUE(d.MnuSetCP[0]->isVisible());
        EXPECT_FALSE(d.MnuSetCP[0]->isEnabled());
    });
}

TEST_F(MakeFontDataDialogTest, RomSizeSetsRangesAndHiddenSpinnersOfAllSixEditors) {
    struct Case {
        char code;
        int maxPage, shown, topMax;
    };
    // Each case gives the size code, MaxPage, the visible digit spinners and the top spinner's
    // maximum. '0' shows 4 digits up to 1FFFh, so MaxPage = 1FFFh / 256 = 31. '4' gives 1FFFFh /
    // 256 = 511, and '8' gives 1FFFFFh / 256 = 8191.
    for (const Case c : {Case{'0', 31, 4, 1}, Case{'4', 511, 5, 1}, Case{'8', 8191, 6, 1}}) {
        SCOPED_TRACE(c.code);
        RomData[0][FlagsRow] = QString("00") + c.code + "R";
        open([&](DlgMKFDT &d) {
            EXPECT_EQ(d.MaxPage, c.maxPage);
            for (const auto *spin : {d.UpDwA.data(), d.UpDwD.data(), d.UpDwROM.data(), d.UpDwModel.data()}) {
                for (int k = 0; k < 6; ++k) EXPECT_EQ(!spin[k]->isHidden(), k < c.shown) << k;
                EXPECT_EQ(spin[c.shown - 1]->maximum(), c.topMax);
            }
            // The top digit label stays shown as 0 even where its spinner is hidden.
            EXPECT_EQ(d.LblAddrA[5]->text(), "0");
            EXPECT_FALSE(d.LblAddrA[5]->isHidden());
        });
    }
}

TEST_F(MakeFontDataDialogTest, LocatorsLoadFromRows98And99) {
    RomData[0][VersionLocRow] = "00000425";
    // An empty locator row reads like an all-zero one: unticked, address and count zero.
    RomData[0][ModelNameLocRow] = "";
    PutBytes(0x000004, {'V', '1', '.', '0', '0', 0x00});
    open([&](DlgMKFDT &d) {
        EXPECT_TRUE(d.ChkROMVersion->isChecked());
        EXPECT_EQ(digits(d.LblAddrROM), "000004");
        EXPECT_EQ(d.UpDwROMByte->value(), 20);
        EXPECT_EQ(d.LblROMVerByte->text(), "20");
        // Zero bytes show as '.' and the hex box adds a space after each byte. startsWith is used
        // because count 20 runs past the bytes written.
        EXPECT_TRUE(d.LblROMVersion->text().startsWith("V1.00."));
        EXPECT_TRUE(d.TxtROMVersionHex->text().startsWith("56 31 2E 30 30 00 "));
        EXPECT_FALSE(d.ChkModelName->isChecked());
        EXPECT_EQ(digits(d.LblAddrModel), "000000");
        EXPECT_EQ(d.LblModelByte->text(), "00");
        EXPECT_EQ(d.LblModelName->text(), "");
        EXPECT_EQ(d.TxtModelNameHex->text(), "");
    });
}

// A located text longer than its hex box shows from its first byte, as the
// box is drawn: when the dialog opens, and again after each step.
TEST_F(MakeFontDataDialogTest, HexBoxesShowTheirFirstByte) {
    // Address 000100h with count 20; the model row below is at 000200h.
    RomData[0][VersionLocRow] = "00010020";
    RomData[0][ModelNameLocRow] = "00020020";
    PutBytes(0x000100, {'V', '2', '.', '1', '0'});
    PutBytes(0x000200, {'P', 'T', '-', '4', '2', '0', 'F', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    // The character at the box's left edge, as the box is drawn now.
    auto firstShown = [](QLineEdit *e) {
        // grab forces a paint, so the box's scroll position is current before it is probed.
        e->grab();
        // Probing 4 pixels inside the left edge returns the index of the first visible character;
        // 0 means the box is scrolled to its start.
        return e->cursorPositionAt(QPoint(e->contentsRect().left() + 4, e->height() / 2));
    };
    open([&](DlgMKFDT &d) {
        d.SSTab->setCurrentIndex(4);
        ASSERT_TRUE(d.TxtModelNameHex->isVisible());
        EXPECT_TRUE(d.TxtModelNameHex->text().startsWith("50 54 2D 34 32 30 46 20 20 ")) << d.TxtModelNameHex->text().toStdString();
        ASSERT_GT(d.TxtModelNameHex->fontMetrics().horizontalAdvance(d.TxtModelNameHex->text()),
                  d.TxtModelNameHex->width());  // longer than the box: it must scroll one way
        for (QLineEdit *e : {d.TxtModelNameHex, d.TxtROMVersionHex}) {
            EXPECT_EQ(e->cursorPosition(), 0);
            EXPECT_EQ(firstShown(e), 0);
        }
        // The count spinner steps from 20 down to 19.
        down(d.UpDwModelByte);
        EXPECT_EQ(d.LblModelByte->text(), "19");
        EXPECT_EQ(firstShown(d.TxtModelNameHex), 0);
        // UpDwROM[6] steps the version locator one byte, from 000100h to 000101h, so the text now
        // starts at '2'.
        up(d.UpDwROM[6]);
        EXPECT_TRUE(d.TxtROMVersionHex->text().startsWith("32 2E 31 30 "));
        EXPECT_EQ(firstShown(d.TxtROMVersionHex), 0);
        d.CmdAddrResetClick(5);
        EXPECT_EQ(firstShown(d.TxtModelNameHex), 0);
    });
}

TEST_F(MakeFontDataDialogTest, ByteAndGlyphStepsMoveOneFontsDigitsModuloTheRomSize) {
    RomData[0][FlagsRow] = "004R";  // 1M: 000000h-01FFFFh
    open([&](DlgMKFDT &d) {
        d.SSTab->setCurrentIndex(0);
        // Digits 3..0 set to F give 00FFFFh.
        for (int k : {3, 2, 1, 0}) d.UpDwA[k]->setValue(15);  // 00FFFFh
        EXPECT_EQ(digits(d.LblAddrA), "00FFFF");
        // The one-byte step carries into digit 4, which the digit spinners alone never do.
        up(d.UpDwA[6]);
        EXPECT_EQ(digits(d.LblAddrA), "010000");
        EXPECT_EQ(d.UpDwA[4]->value(), 1);
        down(d.UpDwA[6]);
        down(d.UpDwA[6]);  // a second press the same way is a second step
        EXPECT_EQ(digits(d.LblAddrA), "00FFFE");
        EXPECT_EQ(digits(d.LblAddrB), "000000");  // the other fonts keep theirs
        d.CmdAddrResetClick(0);
        EXPECT_EQ(digits(d.LblAddrA), "000000");
        down(d.UpDwA[7]);  // 36 bytes below 000000h
        // The step wraps modulo the 1M range: 20000h − 24h = 1FFDCh.
        EXPECT_EQ(digits(d.LblAddrA), "01FFDC");
        up(d.UpDwA[7]);
        EXPECT_EQ(digits(d.LblAddrA), "000000");
        // A digit spinner stops at its maximum and carries nothing.
        d.UpDwA[4]->setValue(1);
        up(d.UpDwA[4]);
        EXPECT_EQ(d.UpDwA[4]->value(), 1);
        // Digit 0 goes from 0 to 1 while digit 4 still holds 1, giving 010001h.
        up(d.UpDwA[0]);
        EXPECT_EQ(digits(d.LblAddrA), "010001");
    });
}

TEST_F(MakeFontDataDialogTest, AddOffsetCaptionsCountAndAdd) {
    RomData[0][FlagsRow] = "003R";
    open([&](DlgMKFDT &d) {
        d.MnuSetCP[1]->trigger();  // makes the offset usable
        ASSERT_TRUE(d.UpDwAdd[2]->isEnabled());
        // Digit 2 = 8 gives 800h, which is 2048.
        d.UpDwAdd[2]->setValue(8);
        for (QPushButton *b : d.CmdAddAddr) {
            EXPECT_FALSE(b->isHidden());
            EXPECT_EQ(b->text(), "+800h");
        }
        EXPECT_EQ(d.LblAddAddr[2]->text(), "8");
        EXPECT_EQ(d.LblAddCount->text(), "+2048 bytes");
        d.UpDwAdd[0]->setValue(1);
        // The offset is read as a signed 12-bit number: 801h − 1000h = −7FFh, so the label shows
        // −2047.
        EXPECT_EQ(d.CmdAddAddr[1]->text(), "-7FFh");
        EXPECT_EQ(d.LblAddCount->text(), "-2047 bytes");
        // Reset 6 zeroes the offset, and a zero offset hides the add buttons.
        d.CmdAddrResetClick(6);
        for (QPushButton *b : d.CmdAddAddr) EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(d.LblAddAddr[0]->text(), "0");
        // FFFh reads as −1.
        for (int k = 0; k < 3; ++k) d.UpDwAdd[k]->setValue(15);
        EXPECT_EQ(d.CmdAddAddr[0]->text(), "-001h");
        EXPECT_FALSE(d.CmdAddAddr[0]->isHidden());
        d.SSTab->setCurrentIndex(0);
        // Adding −1 to Font A at 000000h wraps to 00FFFFh in this 64K ROM. Font B is left alone.
        click(d.CmdAddAddr[0]);
        EXPECT_EQ(digits(d.LblAddrA), "00FFFF");
        EXPECT_EQ(digits(d.LblAddrB), "000000");
    });
}

TEST_F(MakeFontDataDialogTest, PreviewFollowsTheAddressOfItsOwnFont) {
    // A 12 x 24 glyph of one full column at 000124h, running over no page end.
    PutBytes(0x000124, {0xFF, 0xFF, 0xFF});
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(blackPixels(d.PicFont[0]), 0);
        // Digits 2, 1 and 0 set to 1, 2 and 4 place Font A at 000124h.
        d.UpDwA[2]->setValue(1);
        d.UpDwA[1]->setValue(2);
        d.UpDwA[0]->setValue(4);
        const int one = blackPixels(d.PicFont[0]);
        EXPECT_GT(one, 0);
        // Each dot is five pixels, so y = 4 lies in row 0 and y = 119 in row 23 of the 24.
        EXPECT_EQ(d.PicFont[0]->point(4, 4), 0xFF000000u);  // row 0 of column 0
        EXPECT_EQ(d.PicFont[0]->point(4, 119), 0xFF000000u);
        EXPECT_EQ(blackPixels(d.PicFont[1]), 0);  // Font B is elsewhere
        // The column now starts at 000125h. Its bytes FFh FFh 00h black out rows 0..15, so y = 79
        // (row 15) is black and y = 84 (row 16) is white.
        up(d.UpDwA[6]);  // column 0 is now FFh FFh 00h: rows 0..15
        EXPECT_EQ(d.PicFont[0]->point(4, 79), 0xFF000000u);
        EXPECT_EQ(d.PicFont[0]->point(4, 84), 0xFFFFFFFFu);
        EXPECT_EQ(d.PicFont[0]->point(4, 119), 0xFFFFFFFFu);
    });
}

TEST_F(MakeFontDataDialogTest, CodePageTargetSetAndRow) {
    // Font A at 000100h and Font B at 002000h; the other two addresses are zero.
    RomData[0][1] = "000100002000" + QString(12, '0');
    open([&](DlgMKFDT &d) {
        // The code page labels are disabled until a code page is chosen.
        EXPECT_FALSE(d.LblCPAddr[0]->isEnabled());
        d.MnuSetCP[1]->trigger();
        EXPECT_EQ(d.SelCP, 1);
        EXPECT_EQ(d.LblCodePage->text(), " 01) 20h--7Fh  PC437 USA");
        EXPECT_EQ(d.LblCPAddr[0]->text(), "000100h");
        EXPECT_EQ(d.LblCPAddr[1]->text(), "002000h");
        EXPECT_TRUE(d.CmdCPSet->isEnabled());
        EXPECT_TRUE(d.CmdAddrReset[0]->isEnabled());
        // Font A has no target yet, so its Set stays disabled.
        EXPECT_FALSE(d.CmdAddrSet[0]->isEnabled());
        // Click makes the label the target (yellow); double click copies it.
        d.SSTab->setCurrentIndex(1);
        dblClick(d.LblCPAddr[1]);
        EXPECT_EQ(d.EditTarget[1], 100);
        EXPECT_EQ(colour(d.LblCPAddr[1]), kYellow);
        EXPECT_EQ(colour(d.LblCPAddr[0]), kWhite);
        EXPECT_EQ(digits(d.LblAddrB), "002000");
        EXPECT_EQ(d.UpDwB[3]->value(), 2);
        up(d.UpDwB[7]);  // one glyph of 18 bytes on
        click(d.CmdAddrSet[1]);
        // 002000h plus one glyph of 18 bytes (12h) gives 002012h.
        EXPECT_EQ(d.LblCPAddr[1]->text(), "002012h");
        EXPECT_TRUE(d.CPEdited);
        EXPECT_EQ(RomData[0][1], "000100002000" + QString(12, '0'));  // not yet in the set
        // Changing the code page asks; No keeps everything.
        answer({Answer::No});
        d.MnuSetCP[2]->trigger();
        // The dialog asks because the labels hold an edit that has not been set.
        EXPECT_EQ(shown().back().title, "Code Page");
        EXPECT_EQ(shown().back().text, "Code page address is edited. Chenge the code page?");
        EXPECT_EQ(d.SelCP, 1);
        EXPECT_EQ(d.LblCPAddr[1]->text(), "002012h");
        // Choosing the same code page asks nothing.
        const size_t boxes = shown().size();
        d.MnuSetCP[1]->trigger();
        EXPECT_EQ(shown().size(), boxes);
        // Set writes the labels of the present fonts; absent ones stay zero.
        d.CPAddress[2] = "123456";
        click(d.CmdCPSet);
        EXPECT_EQ(RomData[0][1], "000100002012" + QString(12, '0'));
        EXPECT_FALSE(d.CPEdited);
        // Set leaves a check mark on the chosen code page entry.
        EXPECT_TRUE(d.MnuSetCP[1]->isChecked());
        EXPECT_FALSE(d.MnuSetCP[2]->isChecked());
        // The target survives a change of code page.
        d.MnuSetCP[2]->trigger();
        EXPECT_EQ(shown().size(), boxes);
        // Code page 2's row is all zero, so its labels read 000000h.
        EXPECT_EQ(d.LblCPAddr[1]->text(), "000000h");
        EXPECT_EQ(d.EditTarget[1], 100);
        EXPECT_TRUE(d.CmdAddrSet[1]->isEnabled());
        EXPECT_TRUE(d.MnuSetCP[1]->isChecked());  // marks accumulate
        // A second Set without an edit does nothing.
        d.MnuFileRegist->setEnabled(false);
        click(d.CmdCPSet);
        EXPECT_EQ(RomData[0][2], QString(24, '0'));
        EXPECT_FALSE(d.MnuFileRegist->isEnabled());
    });
}

TEST_F(MakeFontDataDialogTest, InternationalTargetsBoxesAndRow) {
    QString row(288, '0');
    row.replace(0, 6, "000200");           // Font A slot 0
    row.replace(72 + 6 * 1, 6, "003000");  // Font B slot 1 only: not ticked
    RomData[0][61] = row;
    open([&](DlgMKFDT &d) {
        EXPECT_FALSE(d.FraINCharA->isEnabled());
        d.MnuSetIN[1]->trigger();
        EXPECT_EQ(d.LblINChar->text(), " 00) USA");
        EXPECT_TRUE(d.FraINCharA->isEnabled());
        EXPECT_TRUE(d.CmdINSet->isEnabled());
        // The tick follows Font A's slot: slot 0 has a Font A address, while slot 1 has only a
        // Font B address and stays unticked.
        EXPECT_TRUE(d.ChkSelIN[0]->isChecked());
        EXPECT_FALSE(d.ChkSelIN[1]->isChecked());
        // Unticked slots hide their labels.
        EXPECT_TRUE(d.LblSelINB[1]->isHidden());
        EXPECT_FALSE(d.LblSelINB[0]->isHidden());
        EXPECT_EQ(d.LblSelINA[0]->text(), "000200h");
        // Tick slot 4 (5Ch) and target it on Font B.
        d.SSTab->setCurrentIndex(0);
        click(d.ChkSelIN[4]);
        // Ticking a slot shows its labels.
        EXPECT_FALSE(d.LblSelIND[4]->isHidden());
        d.SSTab->setCurrentIndex(1);
        click(d.LblSelINB[4]);
        EXPECT_EQ(d.EditTarget[1], 4);
        EXPECT_EQ(colour(d.LblSelINB[4]), kYellow);
        // Digit 2 = 5 gives 000500h for the target slot.
        d.UpDwB[2]->setValue(5);
        click(d.CmdAddrSet[1]);
        EXPECT_EQ(d.LblSelINB[4]->text(), "000500h");
        EXPECT_TRUE(d.INEdited);
        click(d.CmdINSet);
        QString want(288, '0');
        want.replace(0, 6, "000200");
        want.replace(72 + 6 * 4, 6, "000500");
        EXPECT_EQ(RomData[0][61], want);  // Font B's slot 1 was not ticked: dropped
        EXPECT_TRUE(d.MnuSetIN[1]->isChecked());
        // Clearing the target's box clears the target.
        d.SSTab->setCurrentIndex(0);
        click(d.ChkSelIN[4]);
        // Unticking the targeted slot resets the target to 255 and disables Set.
        EXPECT_EQ(d.EditTarget[1], 255);
        EXPECT_FALSE(d.CmdAddrSet[1]->isEnabled());
        EXPECT_EQ(colour(d.LblSelINB[4]), kWhite);
        EXPECT_TRUE(d.LblSelINB[4]->isHidden());
    });
}

TEST_F(MakeFontDataDialogTest, ChangingTheInternationalSetAsksAndKeepsCodePageTargets) {
    RomData[0][PresenceRow][61] = '1';
    open([&](DlgMKFDT &d) {
        d.MnuSetCP[1]->trigger();
        d.MnuSetIN[1]->trigger();
        d.SSTab->setCurrentIndex(0);
        // Ticks slot 0 and makes it Font A's target, makes code page label 1 Font B's target, and
        // sets both.
        click(d.ChkSelIN[0]);
        click(d.LblSelINA[0]);
        d.SSTab->setCurrentIndex(1);
        click(d.LblCPAddr[1]);
        click(d.CmdAddrSet[1]);
        d.SSTab->setCurrentIndex(0);
        click(d.CmdAddrSet[0]);
        EXPECT_TRUE(d.INEdited);
        answer({Answer::No});
        // No keeps international set 1 and its unset edit.
        d.MnuSetIN[2]->trigger();
        EXPECT_EQ(shown().back().title, "O.N. Char");
        EXPECT_EQ(shown().back().text, "I.N. Char address is edited. Chenge the I.N.Char?");
        EXPECT_EQ(d.SelIN, 1);
        answer({Answer::Yes});
        // Yes switches sets. Font A loses its international target, while Font B keeps its code
        // page target 100.
        d.MnuSetIN[2]->trigger();
        EXPECT_EQ(d.SelIN, 2);
        EXPECT_FALSE(d.INEdited);
        EXPECT_EQ(d.EditTarget[0], 255);
        EXPECT_FALSE(d.CmdAddrSet[0]->isEnabled());
        EXPECT_EQ(d.EditTarget[1], 100);
        EXPECT_EQ(RomData[0][61], QString(288, '0'));  // the unset edit is lost
        // Close asks nothing, also with unset code page edits.
        EXPECT_TRUE(d.CPEdited);
        const size_t boxes = shown().size();
        d.MnuFileClose->trigger();
        EXPECT_EQ(shown().size(), boxes);
        EXPECT_FALSE(d.isVisible());
    });
}

// Address 00FFFEh with count 4. The two bytes past 'A' and 'B' are zero, so they show as dots.
TEST_F(MakeFontDataDialogTest, LocatorStepsResetAndTheVersionText) {
    RomData[0][VersionLocRow] = "00FFFE04";
    PutBytes(0x00FFFE, {'A', 'B'});
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.LblROMVersion->text(), "AB..");
        up(d.UpDwROM[6]);
        EXPECT_EQ(digits(d.LblAddrROM), "00FFFF");
        up(d.UpDwROM[6]);
        EXPECT_EQ(digits(d.LblAddrROM), "000000");  // modulo the ROM size
        // Register is disabled first, to see that the reset re-enables it.
        d.MnuFileRegist->setEnabled(false);
        d.CmdAddrResetClick(4);
        // The reset returns the locator to the values it loaded from the row.
        EXPECT_EQ(digits(d.LblAddrROM), "00FFFE");
        EXPECT_EQ(d.LblROMVerByte->text(), "04");
        EXPECT_TRUE(d.MnuFileRegist->isEnabled());
        up(d.UpDwROMByte);
        EXPECT_EQ(d.LblROMVerByte->text(), "05");
        // The bytes themselves run on into bank 1 whatever the ROM size.
        PutBytes(0x010000, {'E', 'F', 'G'});
        // The change handler is called directly because the bytes changed without any spinner
        // moving. Count 5 from 00FFFEh reads A, B, E, F, G.
        d.UpDwROMChange(0);
        EXPECT_EQ(d.LblROMVersion->text(), "ABEFG");
        EXPECT_EQ(d.TxtROMVersionHex->text(), "41 42 45 46 47 ");
        // Count 0 empties both the text and the hex box.
        d.UpDwROMByte->setValue(0);
        EXPECT_EQ(d.LblROMVersion->text(), "");
        EXPECT_EQ(d.TxtROMVersionHex->text(), "");
        // A version of only spaces disables Register; any other character enables it again.
        d.TxtSelROMVersion->setText("   ");
        EXPECT_FALSE(d.MnuFileRegist->isEnabled());
        d.TxtSelROMVersion->setText(" x");
        EXPECT_TRUE(d.MnuFileRegist->isEnabled());
    });
}

TEST_F(MakeFontDataDialogTest, SearchStepsThroughHitsAndReportsNone) {
    // The first hit sits at the start, which the search skips unless the top-address tick is set.
    PutBytes(0x000000, {0x1B, 0x40});
    PutBytes(0x0000FF, {0x1B, 0x40});  // across a page end
    open([&](DlgMKFDT &d) {
        d.TxtSearchData->setText("1b40");
        click(d.CmdSearch);  // starts after 000000h
        EXPECT_EQ(d.LblSearchAddr->text(), "0000FFh");
        click(d.CmdSearch);
        // With no further hit, the label keeps the last hit and a box reports it.
        EXPECT_EQ(d.LblSearchAddr->text(), "0000FFh");
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back().title, "No data");
        EXPECT_EQ(shown().back().text, "No search data");
        EXPECT_EQ(shown().back().icon, platform::Icon::None);
        // The tick searches from 000000h itself and clears after that search.
        d.ChkTopAddr->setChecked(true);
        click(d.CmdSearch);
        EXPECT_EQ(d.LblSearchAddr->text(), "000000h");
        EXPECT_FALSE(d.ChkTopAddr->isChecked());
        // An odd pattern is no search at all.
        const size_t boxes = shown().size();
        // Five characters with a space are an odd-length pattern: no box, and the tick stays set.
        d.TxtSearchData->setText("1B 40");
        d.ChkTopAddr->setChecked(true);
        click(d.CmdSearch);
        EXPECT_EQ(shown().size(), boxes);
        EXPECT_TRUE(d.ChkTopAddr->isChecked());
        // Twelve hex digits make a pattern of at most six bytes.
        EXPECT_EQ(d.TxtSearchData->maxLength(), 12);
        // Enter in the box presses no button (the code page Set is enabled).
        d.MnuSetCP[1]->trigger();
        // CPEdited is set, so a Set pressed by Enter would show up as a cleared flag.
        d.CPEdited = true;
        ASSERT_TRUE(vxtest::WaitActive(&d));
        d.TxtSearchData->setFocus();
        // PressKey returns the widget that got the key: Enter stays in the box and changes
        // nothing.
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Return), d.TxtSearchData);
        EXPECT_TRUE(d.CPEdited);
        EXPECT_TRUE(d.isVisible());
    });
}

// Only File > Close and the close box leave the editor. Escape keeps it
// open with its work not yet registered, from the search box, from the
// dialog itself and once too often after leaving the Set menu by Escape.
TEST_F(MakeFontDataDialogTest, EscapeNeverClosesTheEditor) {
    bool closedByMenu = false;
    open([&](DlgMKFDT &d) {
        ASSERT_TRUE(vxtest::WaitActive(&d));
        d.MnuSetCP[1]->trigger();
        d.TxtSelROMVersion->setText("V9.99");
        d.TxtSearchData->setFocus();
        // Escape in the search box must leave the dialog shown.
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), d.TxtSearchData);
        EXPECT_TRUE(d.isVisible());
        d.TxtSearchData->clearFocus();
        // With no focus in the box the dialog itself gets Escape, and it must still stay open.
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), &d);
        EXPECT_TRUE(d.isVisible());

        d.TxtSearchData->setFocus();
        // Alt+S opens the Set menu.
        vxtest::PressKey(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), d.MnuSet);
        for (int i = 0; i < 3; ++i) vxtest::PressKey(Qt::Key_Escape);  // the menu, the menu bar, one more
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.SelCP, 1);
        // The chosen code page and the typed version must survive the escapes.
        EXPECT_EQ(d.TxtSelROMVersion->text(), "V9.99");

        // Alt+F then C picks File > Close.
        vxtest::PressKey(Qt::Key_F, Qt::AltModifier);
        vxtest::PressKey(Qt::Key_C);
        // Recorded inside the body, because open's fallback close would otherwise hide a failed
        // keyboard route.
        closedByMenu = !d.isVisible();
    });
    EXPECT_TRUE(closedByMenu);
}

TEST_F(MakeFontDataDialogTest, RegistrationNewThenOverwriteAndTheMessages) {
    RomData[0][1] = "000100002000" + QString(12, '0');
    // The version locator is at 000000h with count 8; the model locator is at 000010h with count
    // 10.
    RomData[0][VersionLocRow] = "00000008";
    RomData[0][ModelNameLocRow] = "00001010";
    open([&](DlgMKFDT &d) {
        d.ChkModelName->setChecked(false);
        // The spaces around the version are trimmed. The name matches no registered set, so it
        // takes number 02, after the one already registered.
        d.TxtSelROMVersion->setText("  V2.00  ");
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        ASSERT_EQ(shown().size(), 2u);
        EXPECT_EQ(shown()[0].title, "Registration");
        EXPECT_EQ(shown()[0].text, "Newly registering the ROM Data.  No.02\r\n\r\n(TM-T20;V2.00)");
        EXPECT_EQ(shown()[1].title, "Registeration");
        EXPECT_EQ(shown()[1].text, "Registered the ROM Data.   No.02");
        EXPECT_EQ(shown()[1].icon, platform::Icon::None);
        EXPECT_EQ(win->StBar->panel1->text(), " Registered the ROM Data.  No.02");
        EXPECT_EQ(RomCount, 2);
        EXPECT_EQ(RomData[2][0], "TM-T20;V2.00");
        // Row 1 keeps only the twelve digits of the two fonts that have a size. The all-zero row 2
        // and the trailing zero blocks of the geometry row are dropped.
        EXPECT_EQ(RomData[2][1], "000100002000");
        EXPECT_EQ(RomData[2][2], "");
        EXPECT_EQ(RomData[2][GeometryRow], "1224120309170902");
        EXPECT_EQ(RomData[2][VersionLocRow], "00000008");
        EXPECT_EQ(RomData[2][ModelNameLocRow], "");
        // A success disables Register and enables Save.
        EXPECT_FALSE(d.MnuFileRegist->isEnabled());
        EXPECT_TRUE(d.MnuFileSave->isEnabled());
        // The same name in other letter case overwrites and takes the new case.
        d.TxtSelROMVersion->setText("v2.00");
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        // The match ignores letter case, so it finds set 02 again and offers to overwrite it.
        EXPECT_EQ(shown()[2].text, "Overwriting the ROM data.  No.02\r\n\r\n(TM-T20;v2.00)");
        EXPECT_EQ(shown()[3].title, "Overwrite");
        EXPECT_EQ(shown()[3].text, "Overwrote the ROM Data.   No.02");
        EXPECT_EQ(win->StBar->panel1->text(), " Overwrote the ROM Data.   No.02");
        EXPECT_EQ(RomCount, 2);
        EXPECT_EQ(RomData[2][0], "TM-T20;v2.00");
        // Cancel changes nothing registered.
        d.TxtSelROMVersion->setText("V3");
        answer({Answer::Cancel});
        // Cancel at the first box leaves the registered sets, yet the working set's name row
        // already holds the new name.
        d.MnuFileRegist->trigger();
        EXPECT_EQ(RomCount, 2);
        EXPECT_EQ(RomData[0][0], "TM-T20;V3");
        EXPECT_TRUE(d.MnuFileRegist->isEnabled());
        // An empty version is refused before anything.
        d.TxtSelROMVersion->setText(" ");
        d.MnuFileRegist->setEnabled(true);
        d.MnuFileRegist->trigger();
        EXPECT_EQ(shown().back().title, "No Version data");
        EXPECT_EQ(shown().back().text, "Version name is not inputted. The registration is canceled.");
        EXPECT_EQ(RomData[0][0], "TM-T20;V3");
    });
}

TEST_F(MakeFontDataDialogTest, ASixtyFifthSetIsRefusedBeforeAnythingChanges) {
    // Sixty-four registered sets fill the table.
    for (int n = 1; n <= 64; ++n) RomData[n][0] = QString("M%1;V1").arg(n);
    RomCount = 64;
    open([&](DlgMKFDT &d) {
        // The working set's name matches none of them, so registration is refused before any row
        // moves.
        d.MnuFileRegist->trigger();
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].title, "Registration");
        EXPECT_EQ(shown()[0].text, "64 ROM data sets are registered; no more can be added. The registration is "
                                   "canceled.");
        EXPECT_EQ(RomCount, 64);
        EXPECT_EQ(RomData[0][0], "TM-T20;V2.00");
        EXPECT_EQ(RomData[64][0], "M64;V1");
        // Overwriting a registered set stays possible.
        d.SelModelName = "M7";
        d.TxtSelROMVersion->setText("v1");
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        // Index 2 because box 0 was the refusal and box 1 the confirmation.
        EXPECT_EQ(shown()[2].text, "Overwrote the ROM Data.   No.07");
        EXPECT_EQ(RomData[7][0], "M7;v1");
    });
}

TEST_F(MakeFontDataDialogTest, SaveWritesTheDataFileAndCancelOnlyDisablesSave) {
    const QString dat = AppPath("Vemtarix.Dat");
    open([&](DlgMKFDT &d) {
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        // Cancel at the Save box disables Save and writes no file.
        answer({Answer::Cancel});
        d.MnuFileSave->trigger();
        EXPECT_EQ(shown().back().title, "Save");
        EXPECT_EQ(shown().back().text, "Storing the ROM Data to the file.");
        EXPECT_FALSE(d.MnuFileSave->isEnabled());
        EXPECT_FALSE(QFile::exists(dat));
        // A second registration re-enables Save; Ok then writes both sets.
        d.TxtSelROMVersion->setText("V2.01");
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        answer({Answer::Ok});
        d.MnuFileSave->trigger();
        EXPECT_FALSE(d.MnuFileSave->isEnabled());
    });
    const QByteArray text = vxtest::ReadFile(dat);
    // Each set is written as a "Version=" line ending in CRLF.
    EXPECT_TRUE(text.contains("Version=TM-T20;V2.00\r\n"));
    EXPECT_TRUE(text.contains("Version=TM-T20;V2.01\r\n"));
}

TEST_F(MakeFontDataDialogTest, LongRegisteredNamesStayWholeAndTypingStopsAtTwentyCharacters) {
    // The name is longer than the version box's 20-character limit. Text loaded from the row is
    // still shown whole.
    const QString name = "TM-T88VI-LONG;Version 1.00 build 2025-x";
    RomData[1][0] = name;
    RomData[0][0] = name;
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.TxtSelModelName->text(), "TM-T88VI-LONG");
        EXPECT_EQ(d.TxtSelROMVersion->text(), "Version 1.00 build 2025-x");
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        EXPECT_EQ(shown()[1].title, "Overwrite");
        // Overwriting set 1 with its own name leaves the row unchanged.
        EXPECT_EQ(RomData[1][0], name);
        d.TxtSelROMVersion->clear();
        // Of the 24 characters typed, the box keeps 20.
        QTest::keyClicks(d.TxtSelROMVersion, "123456789012345678901234");
        EXPECT_EQ(d.TxtSelROMVersion->text(), "12345678901234567890");
    });
}

// A reworked set whose ROM size was lowered in the first step may hold
// addresses beyond the new size: they are taken modulo the ROM size, so the
// spinners, the labels and the preview agree.
TEST_F(MakeFontDataDialogTest, AddressesBeyondALoweredRomSizeComeInsideIt) {
    RomData[0][FlagsRow] = "000R";  // 8 KiB
    // 012345h modulo 2000h (8K) is 000345h; the count is 08.
    RomData[0][VersionLocRow] = "01234508";
    RomData[0][1] = "012345" + QString(18, '0');
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(digits(d.LblAddrROM), "000345");
        EXPECT_EQ(d.UpDwROM[3]->value(), 0);
        EXPECT_EQ(d.UpDwROM[2]->value(), 3);
        d.MnuSetCP[1]->trigger();
        EXPECT_EQ(d.LblCPAddr[0]->text(), "012345h");  // the stored row, as it stands
        d.SSTab->setCurrentIndex(0);
        dblClick(d.LblCPAddr[0]);
        EXPECT_EQ(digits(d.LblAddrA), "000345");
        // FontAddress reads back the address the spinners hold.
        EXPECT_EQ(d.FontAddress(0), 0x000345u);
    });
}

TEST_F(MakeFontDataDialogTest, AFailedSaveLeavesTheOldFileAndIsReported) {
    const QString dat = AppPath("Vemtarix.Dat");
    const QByteArray old(64, 'x');
    vxtest::WriteFile(dat, old);
    // A file size limit below the new file's size makes the write fail
    // (also for root, whom permissions do not stop).
    struct rlimit saved {};
    // The current limits are saved so they can be restored right after the Save.
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so that writing past the limit fails with an error instead of ending the
    // test process.
    auto *oldHandler = signal(SIGXFSZ, SIG_IGN);
    open([&](DlgMKFDT &d) {
        answer({Answer::Ok, Answer::Ok});
        d.MnuFileRegist->trigger();
        struct rlimit small = saved;
        // The limit is lowered only around the Save, so the registration before it is not
        // affected.
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        answer({Answer::Ok});
        d.MnuFileSave->trigger();
        // Restored at once, so later writes in this test are not limited.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(shown().back().title, "Failed");
        EXPECT_EQ(shown().back().text, "Failed to saving the data in the file.\r\n\r\nThe file is larger than the system allows.");
        EXPECT_FALSE(d.MnuFileSave->isEnabled());
    });
    signal(SIGXFSZ, oldHandler);
    // The old 64 bytes must still stand after the failed write.
    EXPECT_EQ(vxtest::ReadFile(dat), old);
    // The count is 2 because the registration in the body added a second set.
    EXPECT_EQ(RomCount, 2);  // the registration stays in memory
}

// The registration data file the system refuses: the box keeps its words
// and says why; the old file stands.
TEST_F(MakeFontDataDialogTest, ARefusedSaveOfTheDataFileSaysWhy) {
    const QString dat = AppPath("Vemtarix.Dat");
    const QByteArray folder = QFile::encodeName(AppDir);
    // Each case gives the folder and file modes and the reason the failure box must add.
    const struct {
        const char *name;
        mode_t folderMode, fileMode;
        const char *reason;
    } cases[] = {
        {"a writable file in a read-only folder", 0555, 0666, "The folder cannot be written."},
        {"a read-only file", 0777, 0444, "The file is read-only."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::WriteFile(dat, "old\r\n");
        // The file mode is set first, then the folder mode.
        ASSERT_EQ(::chmod(QFile::encodeName(dat).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        open([&](DlgMKFDT &d) {
            answer({Answer::Ok, Answer::Ok});
            d.MnuFileRegist->trigger();
            answer({Answer::Ok});
            {
                // Running unprivileged makes the modes apply; root would otherwise write through
                // them.
                vxtest::Unprivileged as;
                ASSERT_TRUE(as.ok()) << "root could not act as an unprivileged user";
                d.MnuFileSave->trigger();
            }
            EXPECT_EQ(shown().back().title, "Failed");
            EXPECT_EQ(shown().back().text, QString("Failed to saving the data in the file.\r\n\r\n") + c.reason);
        });
        // The folder is made writable again before the checks and the next case.
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
        EXPECT_EQ(vxtest::ReadFile(dat), "old\r\n");
        // No other "Vemtarix.*" file may be left beside the data file after the failed save.
        EXPECT_EQ(QDir(AppDir).entryList({"Vemtarix.*"}, QDir::Files | QDir::Hidden), QStringList{"Vemtarix.Dat"});
        // The file is made writable again so the next case's WriteFile can replace it.
        ASSERT_EQ(::chmod(QFile::encodeName(dat).constData(), 0644), 0);
    }
}

}  // namespace
