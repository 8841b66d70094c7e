// The code page and international set editor: its list lines, Set and its
// refusals, storing into the tables, saving, and the closing question.
#include "TestSupport.h"

#include "core/Handlers.h"
#include "core/RegData.h"
#include "registration/CodePageList.h"
#include "registration/DlgAdCP.h"

#include <QTest>

using namespace vx;
using platform::Answer;

namespace {

// Fills the tables so that the lists open with a mix of lines: code pages 2 and 60 and
// international sets 1 and 3 are registered, and every other line is empty. One model and one ROM
// set sit beside them.
class CodePageEditorTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        Models[1] = "TTM-T20";
        ModelCount = 1;
        RomCount = 1;
        RomData[1][0] = "TM-T20;V1.00";
        RomData[1][1] = "000100";
        // A code page entry starts with its first and last codes as two hex pairs, followed by the
        // name. So "207F" stands for 20h-7Fh and "80FF" for 80h-FFh, as the list lines checked
        // below show.
        CodePages[2] = "207FPC437 USA";
        CodePages[60] = "80FFKatakana";
        IntlChars[1] = "USA";
        IntlChars[3] = "Germany";
    }

    // Opens the editor for the request and runs body on it while it is
    // shown; then closes it as its user does, with File > Close, confirming
    // the close of edits not saved.
    void open(const QString &request, const std::function<void(DlgAdCP &)> &body) {
        // DlgParam picks the editor's mode before it is built: "CP" gives code pages and "IN"
        // gives international sets.
        DlgParam = request;
        bool ran = false;
        // The driver stands in for the blocking modal loop. Body runs against the dialog as it is
        // shown, and any assertion it fails stops only this lambda.
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgAdCP *>(d);
            ASSERT_NE(dlg, nullptr);
            ran = true;
            body(*dlg);
            // A body that already closed the dialog skips this step. Otherwise the menu close must
            // go through, with the unsaved-edits question answered Yes.
            if (dlg->isVisible()) EXPECT_TRUE(vxtest::CloseAnsweringYes(dlg, [dlg] { dlg->MnuFileClose->trigger(); }));
        });
        DlgAdCP dlg(win.get());
        platform::ShowModal(&dlg);
        // The driver may never have been called. Without this check every assertion in body would
        // go unchecked and the test would still pass.
        EXPECT_TRUE(ran);
    }
    // The list index is the code minus kFirstListCode, so with the first item at 20h, code 90h is
    // index 70h. Setting the index in code does not emit activated, so the signal is emitted by
    // hand to run the dialog's handler.
    static void choose(QComboBox *cbo, int code) {
        cbo->setCurrentIndex(code - kFirstListCode);
        emit cbo->activated(code - kFirstListCode);
    }
    static int shown(const QComboBox *cbo) { return kFirstListCode + cbo->currentIndex(); }
    // Replaces the scripted message box replies. They are used in order, one for each box that
    // asks.
    void answer(std::initializer_list<Answer> a) { platform::msgBoxScript().answers.assign(a); }
};

TEST_F(CodePageEditorTest, ListLinesPlaceCodesAndNamesInTheirColumns) {
    const QStringList cp = CodePageListLines();
    ASSERT_EQ(cp.size(), 60);
    // An unregistered line keeps its number and its two trailing spaces, with no range and no
    // name.
    EXPECT_EQ(cp[0], " 01  ");
    EXPECT_EQ(cp[1], " 02  20h-7Fh  PC437 USA");
    EXPECT_EQ(cp[59], " 60  80h-FFh  Katakana");
    const QStringList in = IntlCharListLines();
    ASSERT_EQ(in.size(), 20);
    EXPECT_EQ(in[0], " 00  USA");
    EXPECT_EQ(in[1], " 01  ");
    EXPECT_EQ(in[19], " 19  ");

    EXPECT_EQ(CodeListItem(0), " 20h");
    // The code lists run from 20h to FFh, which is 224 items. The last index gives " FFh".
    EXPECT_EQ(CodeListItem(kCodeListCount - 1), " FFh");
    // A registered line puts '*' where the leading space would be. Number 7 shows as "07".
    EXPECT_EQ(CodePageLine(7, 0xA0, 0xAF, "Greek", true), "*07  A0h-AFh  Greek");
    EXPECT_EQ(IntlCharLine(1, "USA", true), "*00  USA");

    // Parsing accepts lowercase hex digits and a name that contains spaces.
    const ListLineFields f = ParseCodePageLine("*07  a0h-AFh  Greek 2");
    EXPECT_TRUE(f.registered);
    EXPECT_EQ(f.first, 0xA0);
    EXPECT_EQ(f.last, 0xAF);
    EXPECT_EQ(f.name, "Greek 2");
    EXPECT_FALSE(ParseCodePageLine(" 01  ").registered);
    EXPECT_EQ(ParseCodePageLine(" 05  10h-7Fh  Low").first, 0x20);  // below 20h counts as 20h
}

TEST_F(CodePageEditorTest, StoringTheListRebuildsTheTables) {
    QStringList cp = CodePageListLines();
    cp[0] = CodePageLine(1, 0x80, 0xFF, "Cyrillic", true);
    StoreCodePageList(cp);
    EXPECT_EQ(CodePages[1], "80FFCyrillic");
    EXPECT_EQ(CodePages[2], "207FPC437 USA");
    // A line with no name clears its table entry.
    EXPECT_EQ(CodePages[3], "");
    EXPECT_EQ(CodePages[60], "80FFKatakana");

    QStringList in = IntlCharListLines();
    in[19] = IntlCharLine(20, "Korea", true);
    StoreIntlCharList(in);
    EXPECT_EQ(IntlChars[1], "USA");
    EXPECT_EQ(IntlChars[2], "");
    EXPECT_EQ(IntlChars[20], "Korea");
}

// Ranges must stay within 20h-7Fh or within 80h-FFh and must hold at least two codes, so A0h-A1h
// passes. Code page names need 4 characters and international names 3. Carriage returns, line
// feeds, U+2028 and U+0085 are refused, while ';' is allowed.
TEST_F(CodePageEditorTest, EntryChecksRefuseWhatTheLoaderWouldNotTakeBack) {
    struct Case {
        const char *name;
        int first, last;
        EntryCheck want;
    } cases[] = {
        {"Lower", 0x20, 0x7F, EntryCheck::Ok},     {"Upper", 0x80, 0xFF, EntryCheck::Ok},
        {"Across", 0x7F, 0x80, EntryCheck::BadRange}, {"Backwards", 0x90, 0x85, EntryCheck::BadRange},
        {"Single", 0x90, 0x90, EntryCheck::BadRange}, {"", 0x80, 0xFF, EntryCheck::EmptyName},
        {"Abc", 0x80, 0xFF, EntryCheck::ShortName},  {"Abcd", 0xA0, 0xA1, EntryCheck::Ok},
        {"Abcd\n 01  Thermal", 0x80, 0xFF, EntryCheck::BadName}, {"Ab\rcd", 0x20, 0x7F, EntryCheck::BadName},
        {"Ab\u2028cd", 0x20, 0x7F, EntryCheck::BadName},      {"Ab;cd", 0x20, 0x7F, EntryCheck::Ok},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckCodePageEntry(QString::fromUtf8(c.name), c.first, c.last), c.want) << c.name;
    EXPECT_EQ(CheckIntlCharEntry(""), EntryCheck::EmptyName);
    EXPECT_EQ(CheckIntlCharEntry("UK"), EntryCheck::ShortName);
    EXPECT_EQ(CheckIntlCharEntry("USA"), EntryCheck::Ok);
    EXPECT_EQ(CheckIntlCharEntry("Abc\n99 Line"), EntryCheck::BadName);
    EXPECT_EQ(CheckIntlCharEntry("A\rB"), EntryCheck::BadName);  // before the length: the clearer reason
    EXPECT_EQ(CheckIntlCharEntry(QString::fromUtf8("Ab\u0085c")), EntryCheck::BadName);
    EXPECT_EQ(CheckIntlCharEntry("A;B"), EntryCheck::Ok);
}

TEST_F(CodePageEditorTest, OpeningTheCodePageEditor) {
    // Cleared first so the test shows that opening the editor sets it. A true DlgFlag means that
    // nothing is left unsaved.
    DlgFlag = false;
    open("CP", [&](DlgAdCP &d) {
        EXPECT_EQ(d.windowTitle(), "Edit the Code page data");
        EXPECT_TRUE(d.CodePageMode());
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(d.LstData->count(), 60);
        EXPECT_EQ(d.LstData->currentRow(), 0);
        // Code page 1 is not registered: empty name, the lists at 80h-FFh.
        EXPECT_EQ(d.TxtData->text(), "");
        // 224 items covers 20h through FFh.
        EXPECT_EQ(d.CboCodeS->count(), 224);
        EXPECT_EQ(d.CboCodeS->itemText(0), " 20h");
        EXPECT_EQ(d.CboCodeE->itemText(223), " FFh");
        EXPECT_EQ(shown(d.CboCodeS), 0x80);
        EXPECT_EQ(shown(d.CboCodeE), 0xFF);
        EXPECT_FALSE(d.CboCodeS->isHidden());
        EXPECT_EQ(d.LblCode[0]->text(), "Start");
        EXPECT_EQ(d.LblCode[1]->text(), "End");
        EXPECT_EQ(d.CmdAdd->text(), "Set");
        // The limit applies only to typing; a longer registered name is still shown whole.
        EXPECT_EQ(d.TxtData->maxLength(), 32);
        EXPECT_EQ(d.LblMessage2->text(), "'*' Changed          '  ' no change");
        EXPECT_EQ(d.LblMessage->text(), "*Note:   Registered data in the data file can not be deleted.");
        EXPECT_EQ(d.MnuFile->title(), "&File");
        EXPECT_EQ(d.MnuFileSave->text(), "Set and S&ave");
    });
}

TEST_F(CodePageEditorTest, AnEmptyEntryKeepsThePreviousCodesAndSetGivesItThatRange) {
    open("CP", [&](DlgAdCP &d) {
        d.LstData->setCurrentRow(1);
        EXPECT_EQ(d.TxtData->text(), "PC437 USA");
        EXPECT_EQ(shown(d.CboCodeS), 0x20);
        EXPECT_EQ(shown(d.CboCodeE), 0x7F);
        // Row 2 is empty, so the code lists keep the 20h-7Fh taken from row 1.
        d.LstData->setCurrentRow(2);
        EXPECT_EQ(d.TxtData->text(), "");
        EXPECT_EQ(shown(d.CboCodeS), 0x20);
        EXPECT_EQ(shown(d.CboCodeE), 0x7F);

        // Spaces around the name are trimmed. Set asks a Yes/No question before it changes the
        // line.
        d.TxtData->setText("  Nordic 865  ");
        answer({Answer::Yes});
        d.CmdAdd->click();
        // Row 2 is numbered 03 and is now marked as changed.
        EXPECT_EQ(d.LstData->item(2)->text(), "*03  20h-7Fh  Nordic 865");
        EXPECT_EQ(d.LstData->currentRow(), 2);
        EXPECT_EQ(d.TxtData->text(), "Nordic 865");
        EXPECT_FALSE(DlgFlag);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Chaging the data.");
        EXPECT_EQ(boxes()[0].title, "Chage");
        EXPECT_EQ(boxes()[0].buttons, platform::Buttons::YesNo);
        // Nothing reaches the table before the Set menu.
        EXPECT_EQ(CodePages[3], "");
        // An edit is pending, so closing asks again, and Yes lets it close.
        answer({Answer::Yes});
        d.close();
    });
}

TEST_F(CodePageEditorTest, CodeListsKeepTheRangeInOrder) {
    open("CP", [&](DlgAdCP &d) {
        choose(d.CboCodeE, 0x90);
        choose(d.CboCodeS, 0xA0);  // above the last code: the last code follows
        EXPECT_EQ(shown(d.CboCodeE), 0xA0);
        choose(d.CboCodeE, 0x40);  // below the first code: the first code follows
        EXPECT_EQ(shown(d.CboCodeS), 0x40);
        EXPECT_EQ(shown(d.CboCodeE), 0x40);
        // Loading an upper-half entry while the lists show a low range.
        d.LstData->setCurrentRow(59);
        EXPECT_EQ(shown(d.CboCodeS), 0x80);
        EXPECT_EQ(shown(d.CboCodeE), 0xFF);
    });
}

TEST_F(CodePageEditorTest, RefusedSetsChangeNothing) {
    open("CP", [&](DlgAdCP &d) {
        d.LstData->setCurrentRow(1);
        const QString before = d.LstData->item(1)->text();
        // A range across 80h, a single code, a blank name: no message at all.
        choose(d.CboCodeS, 0x7F);
        choose(d.CboCodeE, 0x80);
        d.CmdAdd->click();
        // With the start moved to 80h the range becomes 80h-80h, a single code, which Set also
        // refuses silently.
        choose(d.CboCodeS, 0x80);
        d.CmdAdd->click();
        EXPECT_EQ(shown(d.CboCodeE), 0x80);
        choose(d.CboCodeE, 0xFF);
        // A name of only spaces counts as blank after trimming.
        d.TxtData->setText("   ");
        d.CmdAdd->click();
        EXPECT_TRUE(boxes().empty());
        // A name too short to load again is refused with a message.
        d.TxtData->setText("Abc");
        d.CmdAdd->click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "No Data");
        EXPECT_EQ(boxes()[0].text, "Enter a name of at least 4 characters.");
        // Answering No to the question.
        d.TxtData->setText("Abcd");
        // After No, the line and DlgFlag stay as they were. The second box counted is the question
        // itself.
        answer({Answer::No});
        d.CmdAdd->click();
        EXPECT_EQ(boxes().size(), 2u);
        EXPECT_EQ(d.LstData->item(1)->text(), before);
        EXPECT_TRUE(DlgFlag);
    });
}

// Real clicks and keys: a registered name longer than the box lets anyone
// type is shown whole and survives a Set that changes only the codes; typing
// never takes a name past 32 characters.
TEST_F(CodePageEditorTest, ALongRegisteredNameSurvivesASetOfItsCodes) {
    // At 48 characters the name is past the 32-character typing limit.
    const QString longName = "Code page 437 with box drawing and Greek letters";  // 48 characters
    CodePages[5] = "80FF" + longName;
    IntlChars[2] = longName;
    for (const char *mode : {"CP", "IN"}) {
        SCOPED_TRACE(mode);
        open(mode, [&](DlgAdCP &d) {
            // In code page mode row 4 is code page 5; in set mode row 1 is IntlChars[2].
            const int row = d.CodePageMode() ? 4 : 1;
            QTest::mouseClick(d.LstData->viewport(), Qt::LeftButton, {},
                              d.LstData->visualItemRect(d.LstData->item(row)).center());
            ASSERT_EQ(d.LstData->currentRow(), row);
            EXPECT_EQ(d.TxtData->text(), longName);
            // Typing cannot lengthen it.
            d.TxtData->setFocus();
            QTest::keyClick(d.TxtData, Qt::Key_End);
            QTest::keyClicks(d.TxtData, "xyz");
            EXPECT_EQ(d.TxtData->text(), longName);
            if (d.CodePageMode()) choose(d.CboCodeE, 0xFE);
            // Yes answers Set's question and Ok answers the box of the Set menu.
            answer({Answer::Yes, Answer::Ok});
            QTest::mouseClick(d.CmdAdd, Qt::LeftButton);
            EXPECT_EQ(d.TxtData->text(), longName);
            d.MnuFileSet->trigger();
            // Shortened, it cannot grow again past 32 characters.
            QTest::keyClick(d.TxtData, Qt::Key_End);
            QTest::keyClick(d.TxtData, Qt::Key_Backspace);
            QTest::keyClicks(d.TxtData, "s");
            // Backspace leaves 47 characters, still over the limit, so the typed "s" is dropped.
            EXPECT_EQ(d.TxtData->text(), longName.chopped(1));
            // A name typed anew stops at 32 characters.
            QTest::mouseClick(d.LstData->viewport(), Qt::LeftButton, {},
                              d.LstData->visualItemRect(d.LstData->item(row + 2)).center());  // not registered
            EXPECT_EQ(d.TxtData->text(), "");
            QTest::keyClicks(d.TxtData, longName);
            EXPECT_EQ(d.TxtData->text(), longName.left(32));
        });
    }
    // Only the end code changed, from FF to FE; both names came through the Set untouched.
    EXPECT_EQ(CodePages[5], "80FE" + longName);
    EXPECT_EQ(IntlChars[2], longName);
}

// A Ctrl-click on the current line leaves it as the only selected line and keeps its name in the
// box.
TEST_F(CodePageEditorTest, ACtrlClickKeepsTheLineSelected) {
    open("CP", [&](DlgAdCP &d) {
        const QPoint at = d.LstData->visualItemRect(d.LstData->item(1)).center();
        QTest::mouseClick(d.LstData->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(d.LstData->currentRow(), 1);
        QTest::mouseClick(d.LstData->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        EXPECT_TRUE(d.LstData->item(1)->isSelected());
        EXPECT_EQ(d.LstData->selectedItems().size(), 1);
        EXPECT_EQ(d.TxtData->text(), "PC437 USA");
    });
}

TEST_F(CodePageEditorTest, TheFileMenuHasNoSeparator) {
    for (const char *mode : {"CP", "IN"})
        open(mode, [&](DlgAdCP &d) {
            // The list compares actions exactly and in order, so a separator action would make it
            // fail.
            EXPECT_EQ(d.MnuFile->actions(), (QList<QAction *>{d.MnuFileSet, d.MnuFileSave, d.MnuFileClose}));
        });
}

TEST_F(CodePageEditorTest, SetWithTheSameValuesStillCountsAsAnEdit) {
    open("CP", [&](DlgAdCP &d) {
        // Row 59 is Katakana. Set with its unchanged values still marks the line and clears
        // DlgFlag.
        d.LstData->setCurrentRow(59);
        answer({Answer::Yes});
        d.CmdAdd->click();
        EXPECT_EQ(d.LstData->item(59)->text(), "*60  80h-FFh  Katakana");
        EXPECT_FALSE(DlgFlag);
        // The closing question; No keeps the dialog open, Yes closes it.
        answer({Answer::No});
        d.MnuFileClose->trigger();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes().back().text, "The data is edited. Closing the form?");
        EXPECT_EQ(boxes().back().title, "Close");
        answer({Answer::Yes});
        d.MnuFileClose->trigger();
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(CodePageEditorTest, InternationalSetModeNumbersFromZero) {
    open("IN", [&](DlgAdCP &d) {
        EXPECT_EQ(d.windowTitle(), "Edit the International character data");
        EXPECT_FALSE(d.CodePageMode());
        EXPECT_TRUE(d.CboCodeS->isHidden());
        EXPECT_TRUE(d.CboCodeE->isHidden());
        EXPECT_TRUE(d.LblCode[0]->isHidden());
        EXPECT_TRUE(d.LblCode[1]->isHidden());
        EXPECT_EQ(d.LstData->count(), 20);
        EXPECT_EQ(d.TxtData->text(), "USA");
        d.TxtData->setText(" United States ");
        answer({Answer::Yes});
        d.CmdAdd->click();
        EXPECT_EQ(d.LstData->item(0)->text(), "*00  United States");
        d.LstData->setCurrentRow(19);
        d.TxtData->setText("UK");
        // "UK" is refused with a message, so no answer needs to be queued for it.
        d.CmdAdd->click();
        EXPECT_EQ(boxes().back().text, "Enter a name of at least 3 characters.");
        d.TxtData->setText("Korea");
        answer({Answer::Yes});
        d.CmdAdd->click();
        answer({Answer::Ok});
        d.MnuFileSet->trigger();
        EXPECT_EQ(boxes().back().text, "Registering the data. (not saved in the data file)");
        EXPECT_EQ(boxes().back().title, "Set");
        EXPECT_EQ(boxes().back().buttons, platform::Buttons::OkCancel);
        // Set alone leaves the edits unsaved: the closing question is still asked.
        EXPECT_FALSE(DlgFlag);
        const size_t n = boxes().size();
        answer({Answer::Yes});
        d.close();
        // The one extra box is the closing question.
        EXPECT_EQ(boxes().size(), n + 1);
    });
    EXPECT_EQ(IntlChars[1], "United States");
    EXPECT_EQ(IntlChars[20], "Korea");
    EXPECT_EQ(IntlChars[3], "Germany");
    // Set by itself writes no data file.
    EXPECT_FALSE(QFile::exists(path("Vemtarix.Dat")));
}

// Cancel on both the Set and Save menus leaves the table untouched. open() then answers Yes to the
// closing question.
TEST_F(CodePageEditorTest, CancelledSetLeavesTheTables) {
    open("CP", [&](DlgAdCP &d) {
        d.TxtData->setText("Cyrillic");
        answer({Answer::Yes});
        d.CmdAdd->click();
        answer({Answer::Cancel});
        d.MnuFileSet->trigger();
        answer({Answer::Cancel});
        d.MnuFileSave->trigger();
    });
    EXPECT_EQ(CodePages[1], "");
    EXPECT_FALSE(QFile::exists(path("Vemtarix.Dat")));
}

TEST_F(CodePageEditorTest, SetAndSaveWritesAFileThatLoadsBackWhole) {
    open("CP", [&](DlgAdCP &d) {
        d.TxtData->setText("Cyrillic");
        answer({Answer::Yes});
        d.CmdAdd->click();
        // Row 9 is code page 10. A0h-A1h is two codes and is accepted.
        d.LstData->setCurrentRow(9);
        choose(d.CboCodeS, 0xA0);
        choose(d.CboCodeE, 0xA1);
        d.TxtData->setText("Tiny");
        answer({Answer::Yes});
        d.CmdAdd->click();
        answer({Answer::Ok});
        d.MnuFileSave->trigger();
        EXPECT_EQ(boxes().back().text, "Saving the data in the data file.");
        // Only a save that succeeds sets DlgFlag.
        EXPECT_TRUE(DlgFlag);
        const size_t n = boxes().size();
        d.MnuFileClose->trigger();
        EXPECT_EQ(boxes().size(), n);  // saved: no question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(CodePages[1], "80FFCyrillic");
    EXPECT_EQ(CodePages[10], "A0A1Tiny");
    const auto saved = CodePages;
    // The tables are cleared, then read back from the saved file. They must match the copy taken
    // before, and the international sets must survive too.
    InitGlobalData();
    vxtest::QuietLoaderUi ui;
    EXPECT_EQ(RunStartupLoader(ui), 17);
    EXPECT_EQ(CodePages, saved);
    EXPECT_EQ(IntlChars[3], "Germany");
}

TEST_F(CodePageEditorTest, AFailedSaveKeepsTheEditsUnsaved) {
    // The data file's folder does not exist, so Save fails after its Set step has run.
    AppDir = path("no-such-folder");
    open("IN", [&](DlgAdCP &d) {
        d.TxtData->setText("Americas");
        answer({Answer::Yes});
        d.CmdAdd->click();
        answer({Answer::Ok});
        d.MnuFileSave->trigger();
        EXPECT_EQ(boxes().back().text, "Failed to saving the data in the file.\r\n\r\nThe folder does not exist.");
        // The failed write leaves the edits counted as unsaved, so closing still asks; No keeps
        // the dialog open.
        EXPECT_FALSE(DlgFlag);
        answer({Answer::No});
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes().back().title, "Close");
    });
    // Points AppDir back at the test folder once the dialog is gone.
    AppDir = dir.path();
    // The Set step still reached the table even though the file write failed.
    EXPECT_EQ(IntlChars[1], "Americas");
}

TEST_F(CodePageEditorTest, JapaneseMenuCaptions) {
    // Menu captions switch to Japanese while the title stays in English, and the wider captions
    // must still fit in the menu bar.
    LangJpn = true;
    open("CP", [&](DlgAdCP &d) {
        EXPECT_EQ(d.MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d.MnuFileSet->text(), QString::fromUtf8("設定(&S)"));
        EXPECT_EQ(d.MnuFileSave->text(), QString::fromUtf8("設定及び保存(&A)"));
        EXPECT_EQ(d.MnuFileClose->text(), QString::fromUtf8("閉じる(&C)"));
        EXPECT_EQ(d.windowTitle(), "Edit the Code page data");
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);
    });
}

TEST_F(CodePageEditorTest, ToolMenuLaunchers) {
    struct Case {
        MainHandlerTable::Fn *handler;
        QAction *item;
        const char *status, *request, *caption;
    } cases[] = {
        {&Handlers.MnuToolAddCodePage, win->MnuToolAddCodePage, " Add the code page data", "CP",
         "Edit the Code page data"},
        {&Handlers.MnuToolAddINChar, win->MnuToolAddINChar, " Add the international charcter data", "IN",
         "Edit the International character data"},
    };
    for (const Case &c : cases) {
        // Each Tool menu entry must have a handler installed.
        ASSERT_TRUE(*c.handler);
        QString caption, status, request;
        // The driver records the title, the status bar text and DlgParam as the dialog is shown,
        // then closes it by File > Close.
        platform::SetModalDriver([&](QDialog *d) {
            caption = d->windowTitle();
            status = win->StBar->panel1->text();
            request = DlgParam;
            static_cast<DlgAdCP *>(d)->MnuFileClose->trigger();
        });
        c.item->trigger();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(status, c.status);
        // The request shows that each menu item opens the editor in its own mode.
        EXPECT_EQ(request, c.request);
    }
}

}  // namespace
