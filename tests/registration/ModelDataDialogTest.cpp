// The ROM data set maker's first step worked as a user would: its opening
// state and list texts, Set's enabling with many sets, the coupled byte
// lists, choosing a registered set, Set for a new and a reworked set, the
// refused font sizes, the ROM file choice and the ways to cancel.
#include "FileDialogQuestions.h"
#include "TestSupport.h"

#include "registration/DlgMKMDT.h"

#include <QKeyEvent>
#include <QTest>

using namespace vx;

namespace {

// Each test starts from two models, code pages 1, 3 and 60, international sets 1 and 9 and two
// registered sets, so the set chooser, the model chooser and both lists have known contents.
class ModelDataDialog : public vxtest::MainFixture {
protected:
    void SetUp() override {
        // The main fixture's setup runs first, and the shared tables are filled after it.
        MainFixture::SetUp();
        Models[1] = "TTM-T88";
        Models[2] = "DTM-U220";
        ModelCount = 2;
        CodePages[1] = "207FAlphanumeric";
        CodePages[3] = "80FFKatakana";
        CodePages[60] = "80FFNV User";
        IntlChars[1] = "USA";
        IntlChars[9] = "Japan";
        // Set 1 has Font A 12 x 24 dots (12 across, 3 down) and Font B 9 x 17 (9 across, 3 down).
        // Its flags "003R" give column layout and a 512K size with no half dot or flash. Only code
        // page 1 is present.
        AddSet("PT-310;V1.00", "1224120309170903", "003R", "1000000000");
        // Code page 1's row, six digits long; SetWritesAReworkedSet expects it padded with zeros
        // to 24 digits.
        RomData[1][1] = "000100";
        RomData[1][98] = "00000008";
        RomData[1][99] = "00001016";
        // Presence holds 80 flags: index n-1 for code page n, and index 60+m-1 for international
        // set m. So index 2 is code page 3, index 59 is code page 60 and index 68 is international
        // set 9.
        QString presence(80, '0');
        presence[2] = presence[59] = presence[68] = '1';
        // Set 2 has four geometry groups of eight digits: Font A 16 x 24 (2 across, 24 down),
        // Fonts B and C zero, and Font D 8 x 16. Its flags "318F" load as direction 3, half dot,
        // 16M and flash memory.
        AddSet("PT-800K;V3.00", "16240224" "00000000" "00000000" "08160116", "318F", presence);
    }
    // RomCount is raised before the write, so sets are numbered from 1. All rows are cleared
    // first, so rows left by an earlier set never carry over.
    static void AddSet(const QString &name, const QString &geometry, const QString &flags, const QString &presence) {
        const int n = ++RomCount;
        RomData[n] = {};
        RomData[n][SetNameRow] = name;
        RomData[n][GeometryRow] = geometry;
        RomData[n][FlagsRow] = flags;
        RomData[n][PresenceRow] = presence;
    }
    // Shows the dialog and runs body on it while it is open; returns whether
    // it was still open afterwards, and then closes it with its Close button.
    bool Run(const std::function<void(DlgMKMDT &)> &body) {
        // The modal driver runs when ShowModal shows the dialog. Visibility is read before Close
        // is clicked, so the result tells whether body itself closed the dialog.
        bool open = false;
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgMKMDT *>(d);
            ASSERT_NE(dlg, nullptr);
            body(*dlg);
            open = dlg->isVisible();
            if (open) QTest::mouseClick(dlg->CmdClose, Qt::LeftButton);
        });
        // The dialog is a child of the main window and lives only for this call.
        DlgMKMDT dlg(win.get());
        platform::ShowModal(&dlg);
        return open;
    }
    static QStringList Items(const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    static QStringList Items(const QListWidget *l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s;
    }
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand. This makes the
    // dialog's handler run as it would for a user's choice.
    static void Choose(QComboBox *c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // The four size lists of a font type as values.
    static std::tuple<int, int, int, int> Sizes(const DlgMKMDT &d, int f) {
        // The dot lists start at 5 and the byte lists at 1, so a value is its index plus that
        // start. For example, index 7 on a dot list is 12 dots.
        return {d.CboDotX[f]->currentIndex() + 5, d.CboDotY[f]->currentIndex() + 5,
                d.CboByteX[f]->currentIndex() + 1, d.CboByteY[f]->currentIndex() + 1};
    }
    // This sets the check state directly, with no click, just as a loaded set would.
    static void Tick(QListWidget *l, int row) { l->item(row)->setCheckState(Qt::Checked); }
};

TEST_F(ModelDataDialog, Opening) {
    // DlgFlag is cleared first, so the check inside shows that opening the dialog sets it.
    DlgFlag = false;
    Run([&](DlgMKMDT &d) {
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(d.windowTitle(), "Edit/Make ROM Data (Model)");
        EXPECT_EQ(Items(d.CboEditROM), (QStringList{" === New File ===", " PT-310   V1.00", " PT-800K   V3.00"}));
        EXPECT_EQ(d.CboEditROM->currentIndex(), 0);
        EXPECT_FALSE(d.CboSelModel->isHidden());
        // The model "TTM-T88" is listed as " TM-T88", without its first character.
        EXPECT_EQ(Items(d.CboSelModel), (QStringList{" TM-T88", " TM-U220"}));
        EXPECT_EQ(d.CboSelModel->currentIndex(), 0);
        EXPECT_EQ(Items(d.CboROMSize).size(), 9);
        EXPECT_EQ(d.CboROMSize->currentText(), "  512K");
        // "207FAlphanumeric" is shown as start 20h, end 7Fh and then the name, numbered by code
        // page.
        EXPECT_EQ(Items(d.LstCodePage), (QStringList{"  1: 20h -- 7Fh  Alphanumeric", "  3: 80h -- FFh  Katakana",
                                                     " 60: 80h -- FFh  NV User"}));
        // The international list shows each set's number less one, while UserRole keeps the table
        // index (9 for Japan).
        EXPECT_EQ(Items(d.LstINChar), (QStringList{"  0: USA", "  8: Japan"}));
        EXPECT_EQ(d.LstINChar->item(1)->data(Qt::UserRole).toInt(), 9);
        for (QListWidget *l : {d.LstCodePage, d.LstINChar}) {
            EXPECT_EQ(l->currentRow(), 0);
            for (int i = 0; i < l->count(); ++i) EXPECT_EQ(l->item(i)->checkState(), Qt::Unchecked);
        }
        EXPECT_TRUE(d.OptFontDirection[0]->isChecked());
        EXPECT_EQ(d.FontDir(), 0);
        // The default is 12 x 24 dots in column layout: 12 bytes across and 24/8 = 3 bytes down.
        EXPECT_EQ(Sizes(d, 0), std::make_tuple(12, 24, 12, 3));
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(9, 24, 9, 3));
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(12, 24, 12, 3));
        EXPECT_EQ(d.CboDotX[0]->itemText(0), "  5");
        EXPECT_EQ(d.CboByteY[0]->count(), 32);
        // There are 28 dot heights, which is 5 through 32.
        EXPECT_EQ(d.CboDotY[0]->count(), 28);
        EXPECT_TRUE(d.ChkSelFont[0]->isChecked());
        EXPECT_FALSE(d.ChkSelFont[0]->isEnabled());
        EXPECT_EQ(d.LblFontA->text(), "Font A");
        EXPECT_EQ(d.ChkSelFont[2]->text(), "Font C");
        EXPECT_FALSE(d.ChkSelFont[1]->isChecked());
        EXPECT_FALSE(d.ChkHalfDot->isChecked());
        EXPECT_FALSE(d.ChkFlashMem->isChecked());
        EXPECT_EQ(d.LblROMFile->text(), "");
        EXPECT_TRUE(d.CmdSet->isEnabled());
        EXPECT_EQ(d.CmdClose->text(), "Cancel");
        EXPECT_EQ(d.FraFontDirection->title(), "Font Direction");
        EXPECT_EQ(d.OptFontDirection[3]->text(), "Right to Left");
    });
}

TEST_F(ModelDataDialog, WithoutRegisteredSetsSetMakesANewSetForTheFirstModel) {
    // With no registered sets, only the New entry is listed, and Set writes a fresh set for the
    // first model.
    RomCount = 0;
    Run([&](DlgMKMDT &d) {
        EXPECT_EQ(Items(d.CboEditROM), QStringList{" === New File ==="});
        EXPECT_TRUE(d.CmdSet->isEnabled());
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    });
    EXPECT_FALSE(DlgFlag);
    // A new set is written to the working set RomData[0], and CurRom 0 marks it as new.
    EXPECT_EQ(CurRom, 0);
    EXPECT_EQ(RomData[0][SetNameRow], "TM-T88;V1.00");
    // Only Font A has a geometry group; the three other font types are zero groups.
    EXPECT_EQ(RomData[0][GeometryRow], "12241203" + QString(24, '0'));
    EXPECT_EQ(RomData[0][FlagsRow], "003R");
    EXPECT_EQ(RomData[0][PresenceRow], QString(80, '0'));
}

// With 63 registered sets a new set cannot be made; reworking one can.
TEST_F(ModelDataDialog, SetEnablingWithManySets) {
    while (RomCount < 62) AddSet(QStringLiteral("M%1;V").arg(RomCount), "12241203", "003R", "");
    // With 62 sets, New can still be made.
    Run([&](DlgMKMDT &d) { EXPECT_TRUE(d.CmdSet->isEnabled()); });
    AddSet("M62;V", "12241203", "003R", "");
    Run([&](DlgMKMDT &d) {
        // With 63 sets the chooser holds New plus 63 entries. Set is disabled on New and enabled
        // when a set is reworked, and the model chooser is hidden while reworking.
        EXPECT_EQ(d.CboEditROM->count(), 64);
        EXPECT_FALSE(d.CmdSet->isEnabled());
        Choose(d.CboEditROM, 5);
        EXPECT_TRUE(d.CmdSet->isEnabled());
        EXPECT_TRUE(d.CboSelModel->isHidden());
        Choose(d.CboEditROM, 0);
        EXPECT_FALSE(d.CmdSet->isEnabled());
        EXPECT_FALSE(d.CboSelModel->isHidden());
    });
}

TEST_F(ModelDataDialog, ByteListsFollowDotsAndDirection) {
    Run([&](DlgMKMDT &d) {
        // Direction 2 is a row layout: bytes across = ceil(dots across / 8), and bytes down = dots
        // down. So the 12 x 24 defaults become 2 across and 24 down.
        QTest::mouseClick(d.OptFontDirection[2], Qt::LeftButton);
        EXPECT_EQ(d.FontDir(), 2);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(std::get<2>(Sizes(d, f)), 2);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(std::get<3>(Sizes(d, f)), 24);
        Choose(d.CboDotX[1], 9 - 5);  // width 9 under a row layout: 2 bytes across
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(9, 24, 2, 24));
        Choose(d.CboDotX[1], 8 - 5);
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(8, 24, 1, 24));
        // A byte count chosen by hand stays until its dots or the direction
        // are chosen again.
        Choose(d.CboByteY[0], 9);
        // Index 9 chose 10 bytes down by hand. A new width recouples only the across count (16/8 =
        // 2), so 10 stays.
        Choose(d.CboDotX[0], 16 - 5);
        EXPECT_EQ(Sizes(d, 0), std::make_tuple(16, 24, 2, 10));
        // A new height recouples the down count, which gives 20 in row layout.
        Choose(d.CboDotY[0], 20 - 5);
        EXPECT_EQ(Sizes(d, 0), std::make_tuple(16, 20, 2, 20));
        // Back in column layout, 16 across and ceil(20/8) = 3 down. Font C, which was never
        // touched, returns to 12 and 3.
        QTest::mouseClick(d.OptFontDirection[0], Qt::LeftButton);
        EXPECT_EQ(Sizes(d, 0), std::make_tuple(16, 20, 16, 3));
        EXPECT_EQ(Sizes(d, 2), std::make_tuple(12, 24, 12, 3));
        Choose(d.CboDotY[3], 8 - 5);  // height 8 under a column layout: 1 byte down
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(12, 8, 12, 1));
        Choose(d.CboDotY[3], 9 - 5);
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(12, 9, 12, 2));
        // Choosing the selected direction again couples again.
        Choose(d.CboByteX[3], 0);
        // Font D's across count was set to 1 by hand. Clicking the direction that is already
        // selected recouples it to 12.
        QTest::mouseClick(d.OptFontDirection[0], Qt::LeftButton);
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(12, 9, 12, 2));
    });
}

TEST_F(ModelDataDialog, ChoosingARegisteredSetLoadsIt) {
    Run([&](DlgMKMDT &d) {
        // A ticked code page, Font D and list row 2 are set before loading. The checks below show
        // that loading a set replaces all three.
        Tick(d.LstCodePage, 0);
        d.ChkSelFont[3]->setChecked(true);
        d.LstCodePage->setCurrentRow(2);
        Choose(d.CboEditROM, 2);  // flags 3, 1, 8, F; fonts A 16 x 24 and D 8 x 16
        EXPECT_TRUE(d.CboSelModel->isHidden());
        EXPECT_TRUE(d.OptFontDirection[3]->isChecked());
        EXPECT_EQ(d.FontDir(), 3);
        EXPECT_TRUE(d.ChkHalfDot->isChecked());
        EXPECT_TRUE(d.ChkFlashMem->isChecked());
        EXPECT_EQ(d.CboROMSize->currentText(), " 16M");
        EXPECT_EQ(Sizes(d, 0), std::make_tuple(16, 24, 2, 24));
        EXPECT_FALSE(d.ChkSelFont[1]->isChecked());
        // Font B's zero group leaves it clear, and it shows the 12 x 24 defaults coupled to the
        // set's row layout.
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(12, 24, 2, 24));
        EXPECT_TRUE(d.ChkSelFont[3]->isChecked());
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(8, 16, 1, 16));
        // Code page 3 and 60 and international set 9 are ticked.
        std::vector<Qt::CheckState> cp, in;
        for (int i = 0; i < d.LstCodePage->count(); ++i) cp.push_back(d.LstCodePage->item(i)->checkState());
        for (int i = 0; i < d.LstINChar->count(); ++i) in.push_back(d.LstINChar->item(i)->checkState());
        EXPECT_EQ(cp, (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Checked}));
        EXPECT_EQ(in, (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked}));
        // Loading a set moves the code page list back to its first row.
        EXPECT_EQ(d.LstCodePage->currentRow(), 0);

        Choose(d.CboEditROM, 1);  // column layout, size digit 3, Font B 9 x 17
        EXPECT_TRUE(d.OptFontDirection[0]->isChecked());
        EXPECT_FALSE(d.ChkHalfDot->isChecked());
        EXPECT_FALSE(d.ChkFlashMem->isChecked());
        EXPECT_EQ(d.CboROMSize->currentText(), "  512K");
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(9, 17, 9, 3));
        EXPECT_FALSE(d.ChkSelFont[3]->isChecked());
        EXPECT_EQ(Sizes(d, 3), std::make_tuple(12, 24, 12, 3));
        // New keeps what the controls hold.
        Choose(d.CboEditROM, 0);
        EXPECT_EQ(Sizes(d, 1), std::make_tuple(9, 17, 9, 3));
        EXPECT_TRUE(d.ChkSelFont[1]->isChecked());
    });
}

TEST_F(ModelDataDialog, SetWritesANewSet) {
    // This stale row is overwritten with zeros, so a new set rewrites every code page row.
    RomData[0][50] = "left from before";
    platform::fileDialogScript().paths = {path("rom.hex")};
    // CurRom becomes 0 after Set, whatever it held before.
    CurRom = 7;
    const bool open = Run([&](DlgMKMDT &d) {
        Choose(d.CboSelModel, 1);
        QTest::mouseClick(d.CmdSelFile, Qt::LeftButton);
        Choose(d.CboROMSize, 0);
        d.ChkFlashMem->setChecked(true);
        d.ChkSelFont[2]->setChecked(true);
        Tick(d.LstCodePage, 2);
        Tick(d.LstINChar, 1);
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    });
    EXPECT_FALSE(open);
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(DlgParam, path("rom.hex"));
    EXPECT_EQ(CurRom, 0);
    const auto &w = RomData[0];
    EXPECT_EQ(w[0], "TM-U220;V1.00");
    // Code page rows are 24 digits, and international rows are 288 digits.
    EXPECT_EQ(w[1], QString(24, '0'));
    EXPECT_EQ(w[50], QString(24, '0'));
    EXPECT_EQ(w[61], QString(288, '0'));
    EXPECT_TRUE(w[81].isEmpty());
    EXPECT_EQ(w[91], "12241203000000001224120300000000");
    // The flags are direction 0, no half dot, size index 0 and F for flash memory.
    EXPECT_EQ(w[92], "000F");
    // Code page 60 sets index 59, and international set 9 sets index 60+9-1 = 68.
    EXPECT_EQ(w[93], QString(59, '0') + "1" + QString(8, '0') + "1" + QString(11, '0'));
    EXPECT_EQ(w[98], "00000000");
    EXPECT_EQ(w[99], "00000000");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ModelDataDialog, SetWritesAReworkedSet) {
    Run([&](DlgMKMDT &d) {
        Choose(d.CboEditROM, 1);
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    });
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(DlgParam, "");  // no ROM file chosen
    // Reworking set 1 copies it into RomData[0] and sets CurRom to its number.
    EXPECT_EQ(CurRom, 1);
    const auto &w = RomData[0];
    EXPECT_EQ(w[0], "PT-310;V1.00");
    EXPECT_EQ(w[1], "000100" + QString(18, '0'));
    EXPECT_EQ(w[2], QString(24, '0'));
    // The geometry is padded with two zero groups to 32 digits.
    EXPECT_EQ(w[91], "12241203091709030000000000000000");
    EXPECT_EQ(w[92], "003R");
    // The ten-flag presence row is padded with zeros to 80 digits.
    EXPECT_EQ(w[93], "1" + QString(79, '0'));
    EXPECT_EQ(w[98], "00000008");
    EXPECT_EQ(w[99], "00001016");
}

TEST_F(ModelDataDialog, SetRefusesAGlyphOfMoreThan64Bytes) {
    RomData[0][0] = "before";
    CurRom = 0;
    const bool open = Run([&](DlgMKMDT &d) {
        d.ChkSelFont[1]->setChecked(true);
        // Font B is 9 bytes across by default, and index 7 makes it 8 bytes down: 9 x 8 = 72,
        // which is over the 64-byte limit.
        Choose(d.CboByteY[1], 7);  // 9 across x 8 down = 72 bytes
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // After a refusal the dialog stays open and DlgFlag stays true.
        EXPECT_TRUE(DlgFlag);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "ERROR!");
        EXPECT_EQ(boxes()[0].icon, platform::Icon::Information);
        EXPECT_EQ(boxes()[0].text,
                  "Font B: 9 bytes across x 8 bytes down make 72 bytes, but a glyph has at most 64 bytes.");
        // The same sizes on a clear font type are not written, so Set goes on.
        d.ChkSelFont[1]->setChecked(false);
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    });
    EXPECT_FALSE(open);
    EXPECT_FALSE(DlgFlag);
    // Only Font A's group is written, because the cleared Font B is skipped.
    EXPECT_EQ(RomData[0][91], "12241203" + QString(24, '0'));
}

TEST_F(ModelDataDialog, ChoosingTheRomFile) {
    QDir().mkpath(path("roms"));
    CommonDlgInitDir = path("roms");
    // The second scripted path is empty, so the second request reads as a cancel.
    platform::fileDialogScript().paths = {path("a.hex"), ""};
    Run([&](DlgMKMDT &d) {
        QTest::mouseClick(d.CmdSelFile, Qt::LeftButton);
        EXPECT_EQ(d.LblROMFile->text(), path("a.hex"));
        QTest::mouseClick(d.CmdSelFile, Qt::LeftButton);  // cancelled: the choice stays
        EXPECT_EQ(d.LblROMFile->text(), path("a.hex"));
    });
    const auto &req = platform::fileDialogScript().requests;
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].title, "Select ROM File");
    EXPECT_EQ(req[0].filter, "ROM File (*.hex)|*.hex");
    EXPECT_FALSE(req[0].save);
    EXPECT_EQ(req[0].fileName, "");
    EXPECT_EQ(req[0].initDir, path("roms"));
    // The second request starts in the folder of the first chosen file, which is the test
    // directory.
    EXPECT_EQ(req[1].initDir, dir.path());  // the chosen file's folder; the file itself is not offered
    EXPECT_EQ(req[1].fileName, "");
}

// The toolkit's own dialog driven by keys: a ROM file name written as
// markup that is not there is said to be missing, shown as written, and the
// file it names is never opened; the dialog stays open and nothing is chosen.
TEST_F(ModelDataDialog, ChoosingAMissingRomFileSaysSo) {
    // The name typed into the toolkit's dialog comes from this watched file, so the test can check
    // that the file is never opened.
    vxtest::WatchedPicture picture(dir.path());
    ASSERT_TRUE(picture.ok());
    CommonDlgInitDir = dir.path();
    const QString name = picture.name(".hex");
    Run([&](DlgMKMDT &d) {
        const vxtest::TypedName seen = vxtest::TypeNameInRealFileDialog(
            name, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdSelFile, Qt::LeftButton); });
        vxtest::ExpectMissingFileMessage(seen, name, "Select ROM File", picture);
        EXPECT_EQ(d.LblROMFile->text(), "");
    });
    EXPECT_FALSE(picture.opened());
}

// Cancel, Esc and the close box leave DlgFlag true and the working set and
// CurRom as they were.
TEST_F(ModelDataDialog, CancelPaths) {
    // The loop tries three ways to close: way 0 is the Cancel button, way 1 is Esc and way 2 is
    // the close box.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // The working set, CurRom and DlgParam are reset on each pass, so each way is judged on
        // its own.
        RomData[0] = {};
        RomData[0][0] = "kept";
        CurRom = 0;
        DlgParam = "request";
        const bool open = Run([&](DlgMKMDT &d) {
            // Loading set 2 and changing the direction create edits that none of the cancel paths
            // may write back.
            Choose(d.CboEditROM, 2);
            QTest::mouseClick(d.OptFontDirection[1], Qt::LeftButton);
            if (way == 0) QTest::mouseClick(d.CmdClose, Qt::LeftButton);
            if (way == 1) {
                ASSERT_TRUE(vxtest::WaitActive(&d));
                d.CboEditROM->setFocus();
                // The key goes to the focused combo box, and Esc still closes the dialog from
                // there.
                EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), d.CboEditROM);
            }
            if (way == 2) d.close();
        });
        EXPECT_FALSE(open);
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(CurRom, 0);
        EXPECT_EQ(RomData[0][0], "kept");
        // An empty geometry row shows that nothing was written to the working set.
        EXPECT_TRUE(RomData[0][91].isEmpty());
        EXPECT_EQ(DlgParam, "request");
    }
}

}  // namespace
