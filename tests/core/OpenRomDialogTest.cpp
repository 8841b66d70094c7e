// The open dialog, File > Open and the recent-file items, driven through the
// modal, file dialog and message box seams.
#include "Refusals.h"
#include "TestSupport.h"

#include "core/DlgOpen.h"
#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/Settings.h"

#include <QAbstractItemView>
#include <QTest>

using namespace vx;

namespace {

// Four models and four sets are registered for every test here. The model list shows each model
// without its first character, so "TPT-310" and "Dpt-310" appear as " PT-310" and " pt-310".
class OpenRomDialog : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        CommonDlgInitDir.clear();
        ModelCount = 4;
        Models[1] = "TPT-310";
        Models[2] = "Dpt-310";  // differs from model 1 only in case
        Models[3] = "TLX-80";
        Models[4] = "DNoSet";
        // Sets 1 and 3 differ only in case, so both belong to either PT-310 model. Set 4 has no
        // ";", so it has no model part and lists as a version only.
        const char *names[] = {"PT-310;V1.00", "LX-80;V2.10", "pt-310;V3.00", "Hand edited"};
        RomCount = 4;
        for (int s = 1; s <= 4; ++s) {
            RomData[s][SetNameRow] = names[s - 1];
            RomData[s][FlagsRow] = "0003";
            RomData[s][GeometryRow] = "12240203";
            // Only code page 1 is marked present. Its row is filled as well, because a present
            // code page with an empty row counts as absent.
            RomData[s][PresenceRow] = QString("1") + QString(79, '0');
            RomData[s][1] = "000100";
        }
    }
    // Shows the open dialog with a driver that works it and then closes it.
    void Drive(const std::function<void(DlgOpen *)> &work) {
        platform::SetModalDriver([work](QDialog *d) {
            auto *dlg = qobject_cast<DlgOpen *>(d);
            ASSERT_NE(dlg, nullptr);
            work(dlg);
        });
    }
    // Collects every item text in order, so tests can compare whole lists, leading blanks
    // included.
    static QStringList Items(QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Collects the set number stored as each item's data, so filtering is checked by set rather
    // than by padded text.
    static QList<int> Sets(QComboBox *c) {
        QList<int> l;
        for (int i = 0; i < c->count(); ++i) l << c->itemData(i).toInt();
        return l;
    }
    // Writes the S-record text into the fixture's temporary folder and returns the full path,
    // which tests compare against RomFileName and the recent list.
    QString RomFile(const QByteArray &text, const QString &name = "font.hex") {
        const QString p = path(name);
        vxtest::WriteFile(p, text);
        return p;
    }
    // RomPage stores hex digit characters, so a zero image reads as all '0' and an FFh image as
    // all 'F'.
    bool AllDigits(char d) {
        return std::all_of(RomPage.data(), RomPage.data() + RomPage.size(), [d](char c) { return c == d; });
    }
};

// Constructing the dialog already sets DlgFlag, so closing it in any way other than Open counts as
// cancelled.
TEST_F(OpenRomDialog, ListsAndModelFilter) {
    DlgOpen dlg;
    EXPECT_EQ(dlg.windowTitle(), "Open ROM file");
    EXPECT_TRUE(DlgFlag);
    EXPECT_TRUE(dlg.TxtROMFileName->isReadOnly());
    EXPECT_TRUE(dlg.TxtROMFileName->text().isEmpty());
    EXPECT_EQ(Items(dlg.CboModel), QStringList({" All Model", " PT-310", " pt-310", " LX-80", " NoSet"}));
    EXPECT_EQ(Items(dlg.CboROMData).first(), "   PT-310      V1.00");
    EXPECT_EQ(Sets(dlg.CboROMData), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(dlg.CboROMData->currentIndex(), 0);
    EXPECT_TRUE(dlg.CmdOpen->isEnabled());

    // Names that differ only in case list the sets of both.
    for (int model : {1, 2}) {
        // Choosing either PT-310 spelling lists sets 1 and 3, because set names are matched
        // without regard to case.
        dlg.CboModel->setCurrentIndex(model);
        EXPECT_EQ(Sets(dlg.CboROMData), QList<int>({1, 3}));
    }
    dlg.CboModel->setCurrentIndex(3);
    EXPECT_EQ(Sets(dlg.CboROMData), QList<int>({2}));
    EXPECT_EQ(Items(dlg.CboROMData), QStringList({"   LX-80      V2.10"}));
    // A model without a set empties the list and disables Open.
    dlg.CboModel->setCurrentIndex(4);
    EXPECT_EQ(dlg.CboROMData->count(), 0);
    EXPECT_FALSE(dlg.CmdOpen->isEnabled());
    dlg.CboModel->setCurrentIndex(0);
    EXPECT_EQ(Sets(dlg.CboROMData), QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(dlg.CmdOpen->isEnabled());
    // Going back to " All Model" rebuilds the full list and selects its first entry again.
    EXPECT_EQ(dlg.CboROMData->currentIndex(), 0);
    // The hand-edited name without ";" is listed under " All Model" as a version only.
    EXPECT_EQ(dlg.CboROMData->itemText(3), "         Hand edited");
}

// With RomCount 0 even " All Model" lists nothing, so Open starts disabled.
TEST_F(OpenRomDialog, NoRegisteredSet) {
    RomCount = 0;
    DlgOpen dlg;
    EXPECT_EQ(dlg.CboROMData->count(), 0);
    EXPECT_FALSE(dlg.CmdOpen->isEnabled());
}

// The file dialog script answers each request with the next scripted path. The empty string stands
// for a cancelled choice.
TEST_F(OpenRomDialog, FileChoiceClearAndCancel) {
    auto &fd = platform::fileDialogScript();
    const QString a = RomFile("", "a.hex");
    fd.paths = {a, ""};
    DlgOpen dlg;
    QTest::mouseClick(dlg.CmdSelectFile, Qt::LeftButton);
    EXPECT_EQ(dlg.TxtROMFileName->text(), a);
    EXPECT_EQ(CommonDlgInitDir, a);
    ASSERT_EQ(fd.requests.size(), 1u);
    EXPECT_EQ(fd.requests[0].title, "Open the ROM file");
    EXPECT_EQ(fd.requests[0].filter, "ROM File (*.hex)|*.hex");
    EXPECT_TRUE(fd.requests[0].fileName.isEmpty());
    EXPECT_FALSE(fd.requests[0].save);
    // A cancelled second choice keeps the earlier path; the next start folder is empty.
    QTest::mouseClick(dlg.CmdSelectFile, Qt::LeftButton);
    ASSERT_EQ(fd.requests.size(), 2u);
    // The second request starts in the folder of the path already in the box, even though
    // CommonDlgInitDir still held the file itself.
    EXPECT_EQ(fd.requests[1].initDir, QFileInfo(a).absolutePath());
    EXPECT_EQ(dlg.TxtROMFileName->text(), a);
    EXPECT_TRUE(CommonDlgInitDir.isEmpty());
    // Typing does nothing; Clear empties the box.
    QTest::keyClicks(dlg.TxtROMFileName, "xyz");
    EXPECT_EQ(dlg.TxtROMFileName->text(), a);
    QTest::mouseClick(dlg.CmdClear, Qt::LeftButton);
    EXPECT_TRUE(dlg.TxtROMFileName->text().isEmpty());
    // Under " All Model" index 1 is set 2. Opening with an empty box selects the set and reads no
    // file.
    dlg.CboROMData->setCurrentIndex(1);
    QTest::mouseClick(dlg.CmdOpen, Qt::LeftButton);
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(CurRom, 2);
    EXPECT_TRUE(RomFileName.isEmpty());
}

// Cancel, Escape and closing the window all leave DlgFlag set and keep the current set and file.
TEST_F(OpenRomDialog, CancelAndEscapeLeaveChoiceAlone) {
    for (int how : {0, 1, 2}) {
        SCOPED_TRACE(how);
        CurRom = 3;
        RomFileName = "/keep.hex";
        DlgOpen dlg;
        dlg.show();
        if (how == 0) QTest::mouseClick(dlg.CmdCancel, Qt::LeftButton);
        else if (how == 1) {
            // Escape only reaches the dialog once it is the active window. Focus sits on the combo
            // box to show that the combo box does not swallow the key.
            ASSERT_TRUE(vxtest::WaitActive(&dlg));
            dlg.CboROMData->setFocus();
            EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), dlg.CboROMData);
        }
        else dlg.close();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(CurRom, 3);
        EXPECT_EQ(RomFileName, "/keep.hex");
    }
    RomFileName.clear();
}

TEST_F(OpenRomDialog, FileOpenCancelled) {
    // The '7' fill is there so that an all-'0' image afterwards proves File > New cleared it
    // before the dialog was shown.
    RomPage.fill('7');
    Drive([](DlgOpen *d) { QTest::mouseClick(d->CmdCancel, Qt::LeftButton); });
    Handlers.MnuFileOpen();
    EXPECT_TRUE(AllDigits('0'));  // New ran first
    EXPECT_EQ(win->StBar->panel1->text(), " Open the ROM file");
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
}

TEST_F(OpenRomDialog, FileOpenReadsAndRenewsRecentList) {
    // The file holds one two-byte record at 000010h and an S9 end record.
    const QString file = RomFile("S1050010AABB00\nS9030000FC\n");
    platform::fileDialogScript().paths = {file};
    Drive([](DlgOpen *d) {
        d->CboModel->setCurrentIndex(3);  // LX-80
        QTest::mouseClick(d->CmdSelectFile, Qt::LeftButton);
        QTest::mouseClick(d->CmdOpen, Qt::LeftButton);
    });
    Handlers.MnuFileOpen();
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(CurRom, 2);
    EXPECT_EQ(RomFileName, file);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
    // Address 000012h lies beyond the record, so it keeps the FFh fill applied before reading.
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x12}), 0xFF);
    EXPECT_EQ(win->LblROMFile->text(), "font.hex");
    EXPECT_EQ(win->LblModelName->text(), "LX-80");
    ASSERT_EQ(CareerCount, 1);
    EXPECT_EQ(Career[0].name, "LX-80;V2.10");
    EXPECT_EQ(Career[0].path, file);
    EXPECT_TRUE(win->MnuFileCareer[0]->isVisible());
    EXPECT_TRUE(boxes().empty());
}

// Open with no file selects the first listed set and leaves the zero image. The recent list is
// left as it was, because no path was read.
TEST_F(OpenRomDialog, FileOpenWithoutFile) {
    Career[0] = {"PT-310;V1.00", "/old.hex"};
    CareerCount = 1;
    Drive([](DlgOpen *d) { QTest::mouseClick(d->CmdOpen, Qt::LeftButton); });
    Handlers.MnuFileOpen();
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(CurRom, 1);
    EXPECT_TRUE(AllDigits('0'));
    EXPECT_TRUE(win->MnuFileSave->isEnabled());
    EXPECT_EQ(CareerCount, 1);
    EXPECT_EQ(Career[0].path, "/old.hex");
}

TEST_F(OpenRomDialog, FileOpenFailedReadClearsQuietly) {
    // The S2 record's address 200000h lies past the last bank, 31, so the read fails after the
    // first record was stored. File > Open then clears everything without showing a box.
    const QString file = RomFile("S1050010AABB00\r\nS206200000112200\r\n");
    platform::fileDialogScript().paths = {file};
    Drive([](DlgOpen *d) {
        QTest::mouseClick(d->CmdSelectFile, Qt::LeftButton);
        QTest::mouseClick(d->CmdOpen, Qt::LeftButton);
    });
    Handlers.MnuFileOpen();
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_TRUE(AllDigits('0'));
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->MnuSetCodePage[1]->isVisible());
    EXPECT_EQ(win->StBar->panel1->text(), " ");
    // A failed read adds nothing to the recent list.
    EXPECT_EQ(CareerCount, 0);
}

TEST_F(OpenRomDialog, FileOpenDeclinedNewStops) {
    // A named open file makes New ask before the dialog appears. Answering No ends File > Open, so
    // the driver never runs.
    RomFileName = "/open.hex";
    bool shown = false;
    Drive([&](DlgOpen *) { shown = true; });
    platform::msgBoxScript().answers = {platform::Answer::No};
    Handlers.MnuFileOpen();
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is opened. Clear the data?");
    EXPECT_EQ(RomFileName, "/open.hex");
    RomFileName.clear();
}

TEST_F(OpenRomDialog, RecentItemVanishedSet) {
    // The second entry names a set that is not registered. The box reports it, and the entry stays
    // in the list.
    Career[0] = {"PT-310;V1.00", "/a.hex"};
    Career[1] = {"Gone;V9", "/b.hex"};
    CareerCount = 2;
    Handlers.MnuFileCareer(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The selected career data is broken.");
    EXPECT_EQ(boxes()[0].title, "ERROR!");
    EXPECT_EQ(boxes()[0].icon, platform::Icon::Information);
    EXPECT_EQ(boxes()[0].buttons, platform::Buttons::Ok);
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[1].name, "Gone;V9");
    EXPECT_EQ(win->StBar->panel1->text(), " ");
}

TEST_F(OpenRomDialog, RecentItemVanishedFile) {
    Career[0] = {"PT-310;V1.00", "/a.hex"};
    // The set name matches set 2 without regard to case, but the file is gone. Unlike File > Open,
    // a recent entry reports the failed read in a box, and New has already cleared the image.
    Career[1] = {"lx-80;v2.10", path("vanished.hex")};
    CareerCount = 2;
    Handlers.MnuFileCareer(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to read the ROM file.");
    EXPECT_EQ(boxes()[0].title, "ERROR!");
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_TRUE(AllDigits('0'));
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->MnuSetCodePage[1]->isVisible());
    EXPECT_EQ(win->StBar->panel1->text(), " ");
    EXPECT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[1].path, path("vanished.hex"));
}

// A FIFO under a UTF-8 name, chosen in File > Open or named by a recent
// entry: each returns at once with its open failure (File > Open quietly,
// the recent entry with its box), and the FIFO stays as it was.
TEST_F(OpenRomDialog, AFifoWithAUtf8NameFailsAtOnce) {
    // A non-ASCII file name checks that the path survives conversion all the way to the open call.
    const QString fifo = path(QString::fromUtf8("Fi\xc3\xaf" "fo \xe6\x97\xa5.hex"));
    ASSERT_TRUE(vxtest::MakePipe(fifo));
    platform::fileDialogScript().paths = {fifo};
    Drive([](DlgOpen *d) {
        d->CboModel->setCurrentIndex(3);  // LX-80
        QTest::mouseClick(d->CmdSelectFile, Qt::LeftButton);
        QTest::mouseClick(d->CmdOpen, Qt::LeftButton);
    });
    {
        // The watchdog covers only this call and is labelled with the action it guards.
        vxtest::HangWatchdog watchdog("File > Open of a FIFO");
        Handlers.MnuFileOpen();
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_EQ(CareerCount, 0);

    // The entry names a registered set, so only opening the FIFO can fail.
    Career[0] = {"LX-80;V2.10", fifo};
    CareerCount = 1;
    {
        vxtest::HangWatchdog watchdog("a recent entry naming a FIFO");
        Handlers.MnuFileCareer(0);
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to read the ROM file.");
    EXPECT_EQ(boxes()[0].title, "ERROR!");
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_EQ(CareerCount, 1);
    // The FIFO is still a pipe afterwards, so the failed open neither removed nor replaced it.
    EXPECT_TRUE(vxtest::IsPipe(fifo));
}

TEST_F(OpenRomDialog, RecentItemReopensAndMovesToTop) {
    const QString file = RomFile("S1050010AABB00\r\n");
    Career[0] = {"PT-310;V1.00", "/a.hex"};
    Career[1] = {"LX-80;V2.10", "/b.hex"};
    // This set name matches set 3 only without regard to case. Reopening it moves the entry to the
    // top, and the others keep their order below it.
    Career[2] = {"pt-310;v3.00", file};  // the set name compares without case
    CareerCount = 3;
    Handlers.MnuFileCareer(2);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(CurRom, 3);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
    EXPECT_EQ(CareerCount, 3);
    EXPECT_EQ(Career[0].path, file);
    EXPECT_EQ(Career[1].path, "/a.hex");
    EXPECT_EQ(Career[2].path, "/b.hex");

    // Reopening while that file is open asks New's question first; No stops.
    platform::msgBoxScript().answers = {platform::Answer::No};
    Handlers.MnuFileCareer(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is opened. Clear the data?");
    EXPECT_EQ(RomFileName, file);
    RomFileName.clear();
}

// Recent-file lines of the settings file that split in more than one place:
// a version that holds ";/" and a path that does. Each is split where its
// path names a file, and its item opens that file under its set.
TEST_F(OpenRomDialog, RecentEntriesSplitWhereThePathNamesAFile) {
    // Set 4's name now contains ";/", so splitting the line at its first ";/" would cut the name
    // short.
    RomData[4][SetNameRow] = "PT-310;V1;/ODD";
    // The folder "a;" makes the second path contain ";/" as well.
    ASSERT_TRUE(QDir(dir.path()).mkdir("a;"));
    const QString odd = RomFile("S1050010AABB00\r\n", "x.hex");
    const QString semi = RomFile("S1050010CCDD00\r\n", "a;/b.hex");
    // Each File= line can be split in more than one place. The tests expect the split where the
    // rest of the line names an existing file.
    ASSERT_TRUE(LoadSettings(("Glyphcrafts\r\nFile=PT-310;V1;/ODD;" + odd + "\r\nFile=LX-80;V2.10;" + semi).toUtf8()));
    ASSERT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[0].name, "PT-310;V1;/ODD");
    EXPECT_EQ(Career[0].path, odd);
    EXPECT_EQ(Career[1].name, "LX-80;V2.10");
    EXPECT_EQ(Career[1].path, semi);

    Handlers.MnuFileCareer(0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(CurRom, 4);
    EXPECT_EQ(RomFileName, odd);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);

    // Yes drops the open image, so the second entry is read and moves to the top.
    platform::msgBoxScript().answers = {platform::Answer::Yes};  // New: drop the open image
    Handlers.MnuFileCareer(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is opened. Clear the data?");
    EXPECT_EQ(CurRom, 2);
    EXPECT_EQ(RomFileName, semi);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xCC);
    EXPECT_EQ(Career[0].path, semi);
    EXPECT_EQ(Career[1].path, odd);
}

// A recent-file line with a TAB (and blanks) between the set name's ";" and
// the path: the path is what follows the white space, and the item opens it.
TEST_F(OpenRomDialog, ARecentEntryWithATabBeforeItsPathOpens) {
    const QString file = RomFile("S1050010AABB00\r\n");
    // The first line has a TAB after the ";" and the second has blanks and a TAB. Both must
    // resolve to the same path.
    ASSERT_TRUE(LoadSettings(("Glyphcrafts\r\nFile=LX-80;V2.10;\t" + file + "\r\nFile=PT-310;V1.00; \t " + file)
                                 .toUtf8()));
    ASSERT_EQ(CareerCount, 2);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Career[k].path, file) << k;
    EXPECT_EQ(Career[0].name, "LX-80;V2.10");
    Handlers.MnuFileCareer(0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(CurRom, 2);
    EXPECT_EQ(RomFileName, file);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
    RomFileName.clear();
}

// Picking the model that is already chosen still filters again and resets the set choice.
TEST_F(OpenRomDialog, ChoosingTheShownModelAgainFiltersAgain) {
    DlgOpen dlg;
    dlg.show();
    dlg.CboModel->setCurrentIndex(1);  // PT-310: sets 1 and 3
    dlg.CboROMData->setCurrentIndex(1);
    ASSERT_EQ(dlg.CboROMData->currentData().toInt(), 3);
    // The user opens the model list and picks the item that is already chosen.
    dlg.CboModel->showPopup();
    QAbstractItemView *view = dlg.CboModel->view();
    ASSERT_TRUE(view->isVisible());
    // Return in the open popup re-selects item 1 without changing the index. The test expects the
    // list to be rebuilt anyway and the set choice to return to its first entry.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(dlg.CboModel->currentIndex(), 1);
    EXPECT_EQ(Sets(dlg.CboROMData), QList<int>({1, 3}));
    EXPECT_EQ(dlg.CboROMData->currentIndex(), 0);
}

}  // namespace
