// The registration data viewer: the texts of its three views and the dialog
// as the Tool menu shows it.
#include "TestSupport.h"

#include "core/Handlers.h"
#include "core/RegData.h"
#include "registration/DlgVData.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vx;
using vxtest::CrLf;
using vxtest::QuietLoaderUi;
using vxtest::WriteFile;

namespace {

QString Lines(std::initializer_list<const char *> lines) { return QString::fromUtf8(CrLf(lines)); }

class ViewerTest : public vxtest::MainFixture {
protected:
    // Every view item lives in the Tool menu, so each test starts with that menu made visible.
    void SetUp() override {
        MainFixture::SetUp();
        win->SetToolMenuVisible(true);
    }

    // Two registered sets; the second holds rows of every kind, shortened as
    // the maker stores them, and rows 90..97 beside the meaningful ones.
    void twoSets() {
        // Only sets 1..RomCount count as registered. Row 0 of a set is its version line; row k
        // holds stored row k, up to 99.
        RomCount = 2;
        RomData[1][0] = "TM-T20;V1.00";
        RomData[1][1] = "000100";
        RomData[2][0] = "DM-95;V2.10";
        RomData[2][2] = "010000020000";
        RomData[2][61] = "0001000001";
        RomData[2][90] = "free text";
        RomData[2][91] = "0C18";
        RomData[2][92] = "003F";
        RomData[2][97] = "x";
        RomData[2][99] = "0100A014";
    }

    // Shows the viewer from its menu item and hands the open dialog to
    // check; then closes it with its Close button.
    void view(QAction *item, const std::function<void(DlgVData *)> &check) {
        // The modal driver runs in place of the dialog's own event loop. check sees the dialog
        // while it is open, and shown proves that the menu item brought it up at all.
        bool shown = false;
        platform::SetModalDriver([&](QDialog *d) {
            auto *v = qobject_cast<DlgVData *>(d);
            ASSERT_NE(v, nullptr);
            shown = true;
            check(v);
            if (v->isVisible()) QTest::mouseClick(v->CmdClose, Qt::LeftButton);
        });
        item->trigger();
        EXPECT_TRUE(shown);
    }
    // The first panel of the status bar, where each view announces itself.
    QString status() const { return win->StBar->panel1->text(); }
};

// 1 becomes "01". Two-digit numbers pass through unchanged.
TEST(ViewerText, NumbersAreTwoDigitsWithALeadingZero) {
    EXPECT_EQ(ViewNumber(1), "01");
    EXPECT_EQ(ViewNumber(9), "09");
    EXPECT_EQ(ViewNumber(10), "10");
    EXPECT_EQ(ViewNumber(99), "99");
}

// The first character of an entry is its kind: 'T' shows as Thermal and any other letter shows as
// Dot Matrix. The rest of the entry is the name. Entry 4 stays out because ModelCount is 3.
TEST_F(ViewerTest, ModelTextNamesEveryKindOtherThanTAsDotMatrix) {
    Models[1] = "TTM-T20";
    Models[2] = "DDM-U220";
    Models[3] = "XOdd kind";
    Models[4] = "Tnot counted";
    ModelCount = 3;
    EXPECT_EQ(ModelViewText(), Lines({" ***** Models *****", " 01  Thermal        TM-T20",
                                      " 02  Dot Matrix   DM-U220", " 03  Dot Matrix   Odd kind"}));
}

// An entry's first four characters are a range, split into two halves with an h after each. The
// case is kept, so "80ffKatakana" shows as "80h-ffh  Katakana". Empty entry 2 is skipped, and both
// tables are read up to their last index (60 and 20).
TEST_F(ViewerTest, CodePageTextSkipsEmptyEntriesAndKeepsDigitsAsStored) {
    CodePages[1] = "207FAlphanumeric";
    CodePages[3] = "80ffKatakana";
    CodePages[60] = "80FFNV User";
    IntlChars[1] = "USA";
    IntlChars[20] = "Last one";
    EXPECT_EQ(CodePageViewText(),
              Lines({" ***** Code Pages *****", " 01  20h-7Fh  Alphanumeric", " 03  80h-ffh  Katakana",
                     " 60  80h-FFh  NV User", "", "", " ***** International Character *****", " 01  USA",
                     " 20  Last one"}));
    // Without international sets the text ends with their heading.
    for (auto &n : IntlChars) n.clear();
    // The two blank lines and the heading remain even when the section under the heading is empty.
    EXPECT_TRUE(CodePageViewText().endsWith("\r\n\r\n\r\n ***** International Character *****\r\n"));
}

// A set's text is its version row, then a blank line, then each non-empty row k written as its
// two-digit number and the row as stored. Rows 90..97 are included like any other.
TEST_F(ViewerTest, SetTextListsEveryNonEmptyRowAsStored) {
    twoSets();
    EXPECT_EQ(RomSetViewText(1), Lines({" Version= TM-T20;V1.00", "", " 01  000100"}));
    EXPECT_EQ(RomSetViewText(2),
              Lines({" Version= DM-95;V2.10", "", " 02  010000020000", " 61  0001000001", " 90  free text",
                     " 91  0C18", " 92  003F", " 97  x", " 99  0100A014"}));
    // Numbers that are no registered set show nothing (set 0 is the maker's
    // working set).
    RomData[0][0] = "working";
    // Set 0 and a set beyond RomCount both give an empty text, even though rows are stored there.
    RomData[3][0] = "stale";
    EXPECT_EQ(RomSetViewText(0), "");
    EXPECT_EQ(RomSetViewText(3), "");
}

// Each list item is "  nn   " followed by the version row. The start item is CurRom-1 when CurRom
// names a registered set and 0 otherwise: CurRom 2 gives 1, while 0 and 5 give 0. With no sets it
// is -1.
TEST_F(ViewerTest, SetListStartsAtTheOpenSet) {
    twoSets();
    EXPECT_EQ(RomSetListItems(), QStringList({"  01   TM-T20;V1.00", "  02   DM-95;V2.10"}));
    struct Case { int curRom, item; };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 0}}) {
        CurRom = c.curRom;
        EXPECT_EQ(RomSetListStart(), c.item) << "CurRom " << c.curRom;
    }
    RomCount = 0;
    EXPECT_TRUE(RomSetListItems().isEmpty());
    EXPECT_EQ(RomSetListStart(), -1);
}

TEST_F(ViewerTest, ModelViewFromTheToolMenu) {
    Models[1] = "TTM-T20";
    ModelCount = 1;
    DlgFlag = true;
    view(win->MnuToolViewModelData, [&](DlgVData *d) {
        EXPECT_EQ(status(), " View of Model data");
        EXPECT_EQ(d->windowTitle(), "View of Registration data");
        EXPECT_EQ(d->CmdClose->text(), "Close");
        EXPECT_TRUE(d->LblROMData->isHidden());
        EXPECT_TRUE(d->CboROMData->isHidden());
        EXPECT_TRUE(d->TxtData->isReadOnly());
        EXPECT_EQ(d->ViewText(), ModelViewText());
        // The CR LF text appears in the editor as lines split by '\n'.
        EXPECT_EQ(d->TxtData->toPlainText(), " ***** Models *****\n 01  Thermal        TM-T20\n");
    });
    // The viewer leaves the exchange pair as the launcher set it.
    EXPECT_EQ(DlgParam, "M");
    EXPECT_TRUE(DlgFlag);
    EXPECT_EQ(status(), " View of Model data");
}

TEST_F(ViewerTest, CodePageViewFromTheToolMenu) {
    CodePages[1] = "207FAlphanumeric";
    DlgFlag = false;
    view(win->MnuToolViewCPINData, [&](DlgVData *d) {
        EXPECT_EQ(status(), " View of CP/IN data");
        EXPECT_TRUE(d->CboROMData->isHidden());
        EXPECT_EQ(d->ViewText(), CodePageViewText());
    });
    EXPECT_EQ(DlgParam, "C");
    EXPECT_FALSE(DlgFlag);
}

// With CurRom 2, the list opens on item 1, which is set 2.
TEST_F(ViewerTest, RomViewShowsTheOpenSetAndFollowsTheChoice) {
    twoSets();
    CurRom = 2;
    view(win->MnuToolViewROMData, [&](DlgVData *d) {
        EXPECT_EQ(status(), " View of ROM data");
        EXPECT_FALSE(d->LblROMData->isHidden());
        EXPECT_EQ(d->LblROMData->text(), "ROM Data");
        EXPECT_FALSE(d->CboROMData->isHidden());
        ASSERT_EQ(d->CboROMData->count(), 2);
        EXPECT_EQ(d->CboROMData->currentIndex(), 1);
        EXPECT_EQ(d->ViewText(), RomSetViewText(2));
        // A choice in the list, by the keyboard as by the mouse, shows that set.
        d->show();
        d->CboROMData->setFocus();
        QTest::keyClick(d->CboROMData, Qt::Key_Up);
        EXPECT_EQ(d->CboROMData->currentIndex(), 0);
        EXPECT_EQ(d->ViewText(), RomSetViewText(1));
        EXPECT_EQ(d->TxtData->toPlainText(), " Version= TM-T20;V1.00\n\n 01  000100\n");
        // Enter keeps the window; Esc closes it.
        ASSERT_TRUE(vxtest::WaitActive(d));
        d->TxtData->setFocus();
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Return), d->TxtData);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), d->TxtData);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(DlgParam, "R");
    // Choosing a set in the viewer does not change CurRom.
    EXPECT_EQ(CurRom, 2);
}

TEST_F(ViewerTest, RomViewListsASetRegisteredButNotSaved) {
    twoSets();
    // What the maker's registration leaves in memory before any save.
    RomCount = 3;
    RomData[3][0] = "NEW;V0.01";
    RomData[3][1] = "000000";
    CurRom = 0;
    view(win->MnuToolViewROMData, [&](DlgVData *d) {
        ASSERT_EQ(d->CboROMData->count(), 3);
        EXPECT_EQ(d->CboROMData->itemText(2), "  03   NEW;V0.01");
        EXPECT_EQ(d->CboROMData->currentIndex(), 0);
        EXPECT_EQ(d->ViewText(), RomSetViewText(1));
        // The handler is called directly with item 2, which is set 3.
        d->CboROMDataClick(2);
        EXPECT_EQ(d->ViewText(), Lines({" Version= NEW;V0.01", "", " 01  000000"}));
        d->show();
        d->CmdClose->click();
        EXPECT_FALSE(d->isVisible());
    });
}

TEST_F(ViewerTest, RomViewWithoutSetsIsEmpty) {
    view(win->MnuToolViewROMData, [&](DlgVData *d) {
        EXPECT_EQ(d->CboROMData->count(), 0);
        // With no sets the list is empty and disabled, and no text is shown.
        EXPECT_FALSE(d->CboROMData->isEnabled());
        EXPECT_EQ(d->ViewText(), "");
    });
}

// In the file, a code page line starts with its two-digit number before the range ("03" gives
// entry 3). A ROM data line starts with its two-digit row before the value.
TEST_F(ViewerTest, TablesReadFromTheDataFileShowAsStored) {
    WriteFile(path("Vemtarix.Dat"),
              CrLf({"Glyphcrafts   ROM/Model Data   Dec.15.2026  10:00", "", "[Model]", "TTM-T20", "DDM-U220", "",
                    "[Code Page]", "01207FPC437", "0380ffKatakana", "", "[International Character]", "01USA", "",
                    "[ROM Data]", "Version=TM-T20;V1.00", "01000100", "92003F", ""}));
    InitGlobalData();
    QuietLoaderUi ui;
    ASSERT_EQ(RunStartupLoader(ui), 17);
    // A normal load leaves DlgParam empty.
    ASSERT_EQ(DlgParam, "");
    EXPECT_EQ(ModelViewText(), Lines({" ***** Models *****", " 01  Thermal        TM-T20", " 02  Dot Matrix   DM-U220"}));
    EXPECT_EQ(CodePageViewText(), Lines({" ***** Code Pages *****", " 01  20h-7Fh  PC437", " 03  80h-ffh  Katakana", "", "",
                                         " ***** International Character *****", " 01  USA"}));
    EXPECT_EQ(RomSetViewText(1), Lines({" Version= TM-T20;V1.00", "", " 01  000100", " 92  003F"}));
}

}  // namespace
