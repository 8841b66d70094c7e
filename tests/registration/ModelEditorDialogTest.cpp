// The model editor dialog worked through Tool > Add Model: its opening state,
// Add, Delete, Up and Down with their enabling, Set, Set and Save and the
// closing question.
#include "TestSupport.h"

#include "core/Handlers.h"
#include "registration/DlgAdMdl.h"

#include <QTest>

using namespace vx;
using platform::Answer;

namespace {

// The fixture starts every test from a three-model table and drives the real dialog from the main
// window, so each check sees the dialog exactly as a user would open it.
class ModelEditorDialog : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        // Each table entry is a kind letter followed by the name; the dialog shows "TTM-T88" as "
        // T  TM-T88".
        SetModels({"TTM-T88", "DTM-U220", "TTM-T20"});
    }
    static void SetModels(std::initializer_list<const char *> entries) {
        // Every slot is cleared first, so entries left by SetUp or an earlier test cannot show up
        // beyond the new list; the table is read from index 1, and slot 0 stays empty.
        for (auto &m : Models) m.clear();
        int i = 0;
        for (const char *e : entries) Models[++i] = QString::fromUtf8(e);
        // ModelCount becomes the number of entries written, so SetModels with one entry gives a
        // one-line list.
        ModelCount = i;
    }
    // Opens the editor from the Tool menu and runs body on it while it is
    // shown; returns whether the dialog was still open when body returned,
    // and then closes it as its user does, with File > Close, confirming the
    // close of edits not saved.
    bool Run(const std::function<void(DlgAdMdl &)> &body) {
        bool open = false;
        // The driver receives the dialog the Tool menu shows, and everything the test checks
        // happens inside it while the dialog is still up.
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgAdMdl *>(d);
            // An ASSERT inside this void lambda only leaves the lambda, so a wrong dialog type
            // skips body and Run reports it as closed.
            ASSERT_NE(dlg, nullptr);
            body(*dlg);
            // Visibility is read before any closing here, so a test can tell whether body itself
            // closed the dialog through Close, Set and Save or close().
            open = dlg->isVisible();
            // A dialog left open is closed through File > Close with a Yes ready for the
            // unsaved-edits question, so the next test never finds it still shown.
            if (open) EXPECT_TRUE(vxtest::CloseAnsweringYes(dlg, [dlg] { dlg->MnuFileClose->trigger(); }));
        });
        // The driver runs while this trigger is handled, so open already holds its value when Run
        // returns it.
        win->MnuToolAddModel->trigger();
        return open;
    }
    static void AddName(DlgAdMdl &d, const QString &name, bool thermal = true) {
        d.TxtModelName->setText(name);
        // The kind button is clicked before Add because Add reads it: OptType[0] gives the T
        // prefix and OptType[1] gives D.
        QTest::mouseClick(d.OptType[thermal ? 0 : 1], Qt::LeftButton);
        QTest::mouseClick(d.CmdAdd, Qt::LeftButton);
    }
    // Shown returns the list lines as displayed, with the kind column, in list order.
    static QStringList Shown(const DlgAdMdl &d) {
        QStringList l;
        for (int i = 0; i < d.LstModel->count(); ++i) l << d.LstModel->item(i)->text();
        return l;
    }
    // Only the latest box is checked, and the information icon is expected even for Yes/No and
    // Ok/Cancel questions.
    void ExpectLastBox(const QString &title, const QString &text) {
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().title, title);
        EXPECT_EQ(boxes().back().text, text);
        EXPECT_EQ(boxes().back().icon, platform::Icon::Information);
    }
    // Set and Save writes this file; Set alone must leave it absent.
    QString DatPath() const { return path("Vemtarix.Dat"); }
};

TEST_F(ModelEditorDialog, OpensWithTheTableAndTheFirstLineSelected) {
    Run([&](DlgAdMdl &d) {
        EXPECT_EQ(d.windowTitle(), "Edit the Model data");
        // Each line reads as a blank, the kind letter, two blanks and then the name without its
        // kind letter.
        EXPECT_EQ(Shown(d), (QStringList{" T  TM-T88", " D  TM-U220", " T  TM-T20"}));
        EXPECT_EQ(d.LstModel->currentRow(), 0);
        // The label shows the model count against the table size of 32.
        EXPECT_EQ(d.LblCount->text(), "3 / 32");
        EXPECT_TRUE(d.OptType[0]->isChecked());
        EXPECT_TRUE(d.TxtModelName->text().isEmpty());
        // The length limit cuts longer input, as the Add tests show with "ABCDEFGHIJKL".
        EXPECT_EQ(d.TxtModelName->maxLength(), 10);
        EXPECT_TRUE(d.CmdAdd->isEnabled());
        EXPECT_TRUE(d.CmdDelete->isEnabled());
        // Up is off on the first line, while Down is on because lines follow it.
        EXPECT_FALSE(d.CmdUp->isEnabled());
        EXPECT_TRUE(d.CmdDown->isEnabled());
        // DlgFlag is true while the file holds every edit: an accepted Add, Delete or move clears
        // it, and a successful Set and Save sets it again.
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(d.MnuFile->title(), "&File");
        EXPECT_EQ(d.MnuFileSet->text(), "&Set");
        EXPECT_EQ(d.MnuFileSave->text(), "Set and S&ave");
        EXPECT_EQ(d.MnuFileClose->text(), "&Close");
        EXPECT_EQ(d.MnuFile->actions(), (QList<QAction *>{d.MnuFileSet, d.MnuFileSave, d.MnuFileClose}))
            << "no separator before Close";
    });
    // After the dialog closes, the main window's status bar shows the hint for this tool.
    EXPECT_EQ(win->StBar->panel1->text(), " Add the model name");
}

TEST_F(ModelEditorDialog, JapaneseMenuCaptions) {
    // The language is chosen before Run, so the dialog builds its menu captions in Japanese while
    // the button texts stay in English.
    LangJpn = true;
    Run([&](DlgAdMdl &d) {
        EXPECT_EQ(d.MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d.MnuFileSet->text(), QString::fromUtf8("設定(&S)"));
        EXPECT_EQ(d.MnuFileSave->text(), QString::fromUtf8("設定及び保存(&A)"));
        EXPECT_EQ(d.MnuFileClose->text(), QString::fromUtf8("閉じる(&C)"));
        EXPECT_EQ(d.CmdAdd->text(), "Add >>");
        // The longer Japanese captions must still fit the dialog's menu bar.
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);
    });
}

TEST_F(ModelEditorDialog, ASingleModelCannotBeDeleted) {
    SetModels({"DTM-U220"});
    Run([&](DlgAdMdl &d) {
        EXPECT_FALSE(d.CmdDelete->isEnabled());
        EXPECT_FALSE(d.CmdUp->isEnabled());
        EXPECT_FALSE(d.CmdDown->isEnabled());
        d.Delete();  // even called directly, nothing is asked or removed
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(d.LstModel->count(), 1);
        // A second line enables Delete, and since the added line is selected as the last one, Up
        // is enabled too.
        AddName(d, "TM-X");
        EXPECT_TRUE(d.CmdDelete->isEnabled());
        EXPECT_TRUE(d.CmdUp->isEnabled());
    });
}

TEST_F(ModelEditorDialog, AddRefusesEmptyAndDuplicateNames) {
    Run([&](DlgAdMdl &d) {
        // A name of blanks alone counts as empty.
        AddName(d, "   ");
        ExpectLastBox("No Data", "There is not data of Model name.");
        AddName(d, "X");
        ExpectLastBox("No Data", "The model name needs at least two characters.");
        // The same name in another letter case, with the same kind, counts as already registered.
        AddName(d, "tm-t88");
        ExpectLastBox("Exist", "This model name is already registered.");
        EXPECT_EQ(d.LstModel->count(), 3);
        EXPECT_TRUE(DlgFlag);  // nothing was accepted

        // The same name with the other kind is a different model; the blanks around it are trimmed
        // and no box appears.
        AddName(d, "  tm-t88 ", false);
        EXPECT_EQ(boxes().size(), 3u);
        EXPECT_EQ(Shown(d).last(), " D  tm-t88");
        EXPECT_EQ(d.LstModel->currentRow(), 3);
        EXPECT_EQ(d.LblCount->text(), "4 / 32");
        EXPECT_TRUE(d.CmdUp->isEnabled());
        EXPECT_FALSE(d.CmdDown->isEnabled());
        // The accepted Add is an unsaved edit, so DlgFlag turns false.
        EXPECT_FALSE(DlgFlag);
        // The list is a private copy until Set.
        EXPECT_EQ(ModelCount, 3);
        d.TxtModelName->setText("ABCDEFGHIJKL");
        EXPECT_EQ(d.TxtModelName->text(), "ABCDEFGHIJ");
        // Enter in the name box adds.
        ASSERT_TRUE(vxtest::WaitActive(&d));
        d.TxtModelName->setFocus();
        // PressKey returns the widget holding focus, which shows the Return went to the name box.
        EXPECT_EQ(vxtest::PressKey(Qt::Key_Return), d.TxtModelName);
        EXPECT_EQ(Shown(d).last(), " D  ABCDEFGHIJ");
        // Closing without saving: Yes closes.
        platform::msgBoxScript().answers = {Answer::Yes};
        d.close();
    });
    // Closing without Set leaves the shared table as SetUp made it.
    EXPECT_EQ(ModelCount, 3);
    EXPECT_EQ(Models[4], "");
}

TEST_F(ModelEditorDialog, AFullListDisablesAddUntilAModelIsDeleted) {
    Run([&](DlgAdMdl &d) {
        // Twenty-nine adds bring the three models up to the 32-model limit.
        for (int i = 4; i <= 32; ++i) AddName(d, QString("M%1").arg(i));
        EXPECT_EQ(d.LblCount->text(), "32 / 32");
        EXPECT_FALSE(d.CmdAdd->isEnabled());
        EXPECT_TRUE(boxes().empty());
        d.TxtModelName->setText("M33");
        d.Add();  // disabled; a direct call changes nothing either
        EXPECT_EQ(d.LstModel->count(), 32);

        // The last line is selected so that deleting it makes the selection move back to the new
        // last line.
        d.LstModel->setCurrentRow(31);
        platform::msgBoxScript().answers = {Answer::Yes};
        QTest::mouseClick(d.CmdDelete, Qt::LeftButton);
        EXPECT_EQ(d.LstModel->count(), 31);
        EXPECT_EQ(d.LstModel->currentRow(), 30);  // the new last line
        EXPECT_TRUE(d.CmdAdd->isEnabled());
        EXPECT_EQ(d.LblCount->text(), "31 / 32");
    });
}

TEST_F(ModelEditorDialog, DeleteAsksAndSelectsTheSuccessor) {
    Run([&](DlgAdMdl &d) {
        d.LstModel->setCurrentRow(1);
        QTest::mouseClick(d.CmdDelete, Qt::LeftButton);  // default answer No
        ExpectLastBox("Delete", "Selected model name is deleted.");
        // Delete asks with Yes and No, and the default No leaves the list unchanged.
        EXPECT_EQ(boxes().back().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(d.LstModel->count(), 3);
        EXPECT_TRUE(DlgFlag);

        platform::msgBoxScript().answers = {Answer::Yes};
        QTest::mouseClick(d.CmdDelete, Qt::LeftButton);
        EXPECT_EQ(Shown(d), (QStringList{" T  TM-T88", " T  TM-T20"}));
        // With TM-U220 gone, TM-T20 moves up into row 1 and stays selected.
        EXPECT_EQ(d.LstModel->currentRow(), 1);
        EXPECT_FALSE(DlgFlag);

        platform::msgBoxScript().answers = {Answer::Yes};
        QTest::mouseClick(d.CmdDelete, Qt::LeftButton);
        EXPECT_EQ(Shown(d), (QStringList{" T  TM-T88"}));
        // Deleting the last of two lines selects the line before it.
        EXPECT_EQ(d.LstModel->currentRow(), 0);
        EXPECT_FALSE(d.CmdDelete->isEnabled());
    });
}

TEST_F(ModelEditorDialog, UpAndDownMoveTheSelectedLine) {
    Run([&](DlgAdMdl &d) {
        // Down swaps the first line with the next one, and the selection follows the moved line.
        QTest::mouseClick(d.CmdDown, Qt::LeftButton);
        EXPECT_EQ(Shown(d), (QStringList{" D  TM-U220", " T  TM-T88", " T  TM-T20"}));
        EXPECT_EQ(d.LstModel->currentRow(), 1);
        // Moving a line is an edit, so DlgFlag turns false.
        EXPECT_FALSE(DlgFlag);
        QTest::mouseClick(d.CmdDown, Qt::LeftButton);
        EXPECT_EQ(d.LstModel->currentRow(), 2);
        EXPECT_FALSE(d.CmdDown->isEnabled());
        EXPECT_TRUE(d.CmdUp->isEnabled());
        QTest::mouseClick(d.CmdUp, Qt::LeftButton);
        EXPECT_EQ(Shown(d), (QStringList{" D  TM-U220", " T  TM-T88", " T  TM-T20"}));
        EXPECT_EQ(d.LstModel->currentRow(), 1);

        // A click in the list renews the enabling.
        QListWidgetItem *first = d.LstModel->item(0);
        QTest::mouseClick(d.LstModel->viewport(), Qt::LeftButton, {},
                          d.LstModel->visualItemRect(first).center());
        EXPECT_EQ(d.LstModel->currentRow(), 0);
        EXPECT_FALSE(d.CmdUp->isEnabled());
        EXPECT_TRUE(d.CmdDown->isEnabled());
        // A Ctrl click on the selected line leaves it selected.
        QTest::mouseClick(d.LstModel->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          d.LstModel->visualItemRect(first).center());
        EXPECT_TRUE(first->isSelected());

        platform::msgBoxScript().answers = {Answer::Ok};
        // Set with Ok copies the list, in its moved order, into the shared table.
        d.MnuFileSet->trigger();
    });
    EXPECT_EQ(Models[1], "DTM-U220");
    EXPECT_EQ(Models[2], "TTM-T88");
    EXPECT_EQ(Models[3], "TTM-T20");
}

TEST_F(ModelEditorDialog, SetStoresWithoutWritingAndStillAsksOnClose) {
    const bool open = Run([&](DlgAdMdl &d) {
        AddName(d, "NEW ONE", false);
        d.MnuFileSet->trigger();  // default answer Cancel
        ExpectLastBox("Set", "Registering the model data. (not saved in the data file)");
        EXPECT_EQ(boxes().back().buttons, platform::Buttons::OkCancel);
        // Cancel leaves the shared table untouched.
        EXPECT_EQ(ModelCount, 3);

        platform::msgBoxScript().answers = {Answer::Ok};
        d.MnuFileSet->trigger();
        EXPECT_EQ(ModelCount, 4);
        // Set stores the kind letter in front of the name and keeps the blank inside it.
        EXPECT_EQ(Models[4], "DNEW ONE");
        EXPECT_FALSE(DlgFlag);

        // Close, No keeps the dialog; the frame's close asks too. Escape,
        // from the name box or the list, neither closes nor asks.
        boxes().clear();
        d.MnuFileClose->trigger();
        ExpectLastBox("Close", "The edited model data is not saved in the file. Closing this form?");
        EXPECT_TRUE(d.isVisible());
        ASSERT_TRUE(vxtest::WaitActive(&d));
        for (QWidget *focus : {static_cast<QWidget *>(d.TxtModelName), static_cast<QWidget *>(d.LstModel)}) {
            focus->setFocus();
            EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), focus);
            // Escape adds no question to the single Close box.
            EXPECT_EQ(boxes().size(), 1u);
            EXPECT_TRUE(d.isVisible());
        }
        platform::msgBoxScript().answers = {Answer::Yes};
        d.close();
        // Confirming the close sets DlgFlag again.
        EXPECT_TRUE(DlgFlag);
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(Models[4], "DNEW ONE");
    // Set alone never writes the data file.
    EXPECT_FALSE(QFile::exists(DatPath()));
}

TEST_F(ModelEditorDialog, SetAndSaveWritesTheFileAndClosesWithoutAQuestion) {
    const bool open = Run([&](DlgAdMdl &d) {
        AddName(d, "TM-P60");
        d.MnuFileSave->trigger();  // Cancel
        ExpectLastBox("Set", "Saving the model data in the data file.");
        EXPECT_FALSE(QFile::exists(DatPath()));
        // Cancelling Set and Save keeps the edit counted as unsaved.
        EXPECT_FALSE(DlgFlag);

        platform::msgBoxScript().answers = {Answer::Ok};
        d.MnuFileSave->trigger();
        EXPECT_TRUE(DlgFlag);
        // The wait cursor used while saving is removed again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        boxes().clear();
        d.MnuFileClose->trigger();
        // After a successful save, closing asks no question.
        EXPECT_TRUE(boxes().empty());
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(ModelCount, 4);
    QString text;
    ASSERT_TRUE(ReadTextFile(DatPath(), text));
    const QStringList lines = SplitLines(text);
    const int at = lines.indexOf("[Model]");
    ASSERT_GE(at, 0);
    // The section lists the entries in table order, followed by an empty line.
    EXPECT_EQ(lines.mid(at + 1, 5), (QStringList{"TTM-T88", "DTM-U220", "TTM-T20", "TTM-P60", ""}));
}

TEST_F(ModelEditorDialog, SetAndSaveOfAnUnchangedListStillRewritesTheFile) {
    vxtest::WriteFile(DatPath(), "old contents\r\n");
    Run([&](DlgAdMdl &d) {
        platform::msgBoxScript().answers = {Answer::Ok};
        d.MnuFileSave->trigger();
        d.close();
    });
    const QByteArray now = vxtest::ReadFile(DatPath());
    // The file is rewritten with CRLF line ends, and the old contents do not block the write.
    EXPECT_TRUE(now.contains("[Model]\r\nTTM-T88\r\nDTM-U220\r\nTTM-T20\r\n"));
    // Only the Set confirmation appeared; closing after the save asked nothing.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(ModelEditorDialog, AFailedSaveIsReportedAndTheEditsStillCountAsUnsaved) {
    // A folder where the file should be: the write cannot succeed.
    ASSERT_TRUE(QDir().mkpath(DatPath()));
    const bool open = Run([&](DlgAdMdl &d) {
        // Moving a line down gives the save something new to write.
        QTest::mouseClick(d.CmdDown, Qt::LeftButton);
        platform::msgBoxScript().answers = {Answer::Ok};
        d.MnuFileSave->trigger();
        // The failure box adds the reason to the message, here a folder standing where the file
        // should be.
        ExpectLastBox("Failed", "Failed to saving the data in the file.\r\n\r\nA folder has that name.");
        EXPECT_FALSE(DlgFlag);
        // Closing still asks, since the file does not hold the edits.
        platform::msgBoxScript().answers = {Answer::Yes};
        d.close();
        ExpectLastBox("Close", "The edited model data is not saved in the file. Closing this form?");
    });
    EXPECT_FALSE(open);
    // The table still takes the moved order even though the file write failed.
    EXPECT_EQ(Models[1], "DTM-U220");
    EXPECT_EQ(Models[2], "TTM-T88");
    // The failed write leaves the folder in place.
    EXPECT_TRUE(QFileInfo(DatPath()).isDir());
}

TEST_F(ModelEditorDialog, ClosingUnchangedAsksNothingAndKeepsTheTable) {
    Models[5] = "TSTRAY";  // beyond ModelCount: not part of the list
    // With no edits, Close asks nothing.
    const bool open = Run([&](DlgAdMdl &d) { d.MnuFileClose->trigger(); });
    EXPECT_FALSE(open);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(ModelCount, 3);
    // Slots beyond ModelCount keep their contents when the dialog closes.
    EXPECT_EQ(Models[5], "TSTRAY");
}

}  // namespace
