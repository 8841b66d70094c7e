// A command of the main window that lets events run (waits, progress,
// drawing) keeps every other command off until it ends: keys the user
// presses meanwhile change nothing, and Exit waits for the command.
#include "CloseBox.h"
#include "SmallRomSet.h"
#include "TestSupport.h"

#include "core/CommandGuard.h"
#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/DlgOpen.h"
#include "core/DlgSave.h"
#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/Settings.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <functional>

using namespace vx;
using platform::Answer;

namespace {

constexpr char kSet[] = "PT-310;V1.00";

class CommandGuardTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterSmallSet(kSet);
        romFile = path("font.hex");
        vxtest::WriteFile(romFile, vxtest::SmallRomText());
        platform::SetModalDriver([this](QDialog *d) { drive(d); });
        win->show();
        ASSERT_TRUE(vxtest::WaitActive(win.get()));
    }
    void drive(QDialog *d) {
        shown << QString::fromLatin1(d->metaObject()->className());
        if (auto *open = qobject_cast<DlgOpen *>(d)) {
            open->RomFile = romFile;
            open->CmdOpenClick();
            ExpectClosed(d);
        } else if (auto *save = qobject_cast<DlgSave *>(d)) {
            save->OptKindDataClick(0);  // All ROM Data
            save->OptDataStyleClick(4); // Binary Style
            save->CmdSaveClick();
            ExpectClosed(d);
        } else if (auto *read = qobject_cast<DlgFntRD *>(d)) {
            QTest::mouseClick(read->CmdRead, Qt::LeftButton);
            ExpectClosed(d);
        } else if (auto *conv = qobject_cast<DlgFConv *>(d)) {
            fconv = conv;
            QTest::mouseClick(conv->CmdBaseFile, Qt::LeftButton);
            baseList.clear();
            for (int i = 0; i < conv->LstBaseFile->count(); ++i) baseList << conv->LstBaseFile->item(i)->text();
            fconv = nullptr;
            QTest::mouseClick(conv->CmdClose, Qt::LeftButton);
        }
    }
    // The dialog's command has closed it (the main window takes the
    // keyboard back as the dialog's loop returns, and the activation arrives
    // with the command's next events).
    void ExpectClosed(QDialog *d) {
        EXPECT_FALSE(d->isVisible()) << d->metaObject()->className() << " stayed open";
    }
    bool MainActive() const { return QApplication::activeWindow() == win.get(); }
    // The file open as set 1, as File > Open leaves it.
    void OpenSet() {
        CurRom = 1;
        RomFileName = romFile;
        ASSERT_TRUE(OpenRomFile());
        ASSERT_TRUE(win->MnuFileSave->isEnabled());
    }
    QString Status() const { return win->StBar->panel1->text(); }
    bool NewAsked() const {
        const auto &b = platform::msgBoxScript().shown;
        return std::any_of(b.begin(), b.end(), [](const platform::MsgBoxRecord &r) { return r.title == "New"; });
    }
    static void CtrlN() { vxtest::PressKey(Qt::Key_N, Qt::ControlModifier); }
    // Once the command has ended, Ctrl+N works again: it asks and clears.
    void ExpectNewWorksAgain() {
        EXPECT_TRUE(win->MnuFileNew->isEnabled());
        platform::msgBoxScript().answers = {Answer::Yes};
        boxes().clear();
        CtrlN();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "ROM data is opened. Clear the data?");
        EXPECT_EQ(CurRom, 0);
        EXPECT_FALSE(win->MnuFileSave->isEnabled());
    }

    // After an Exit the user dropped, the program runs on: a close that the
    // dropped exit left behind, posted or put off to the end of the command,
    // reaches the main window while the program settles, ahead of the user's
    // next key. That key, Ctrl+N, asks and clears the image, and no close has
    // reached the window meanwhile.
    void ExpectRunsOnAfterTheDroppedExit() {
        int closes = 0;
        vxtest::EventWatch watch(win.get(), QEvent::Close, [&] { ++closes; });
        platform::msgBoxScript().answers = {Answer::Yes};
        const std::size_t asked = boxes().size();
        vxtest::Settle();
        EXPECT_EQ(closes, 0) << "a close reached the main window after the exit was dropped";
        if (MainActive()) CtrlN();
        EXPECT_EQ(closes, 0) << "a close reached the main window after the exit was dropped";
        EXPECT_TRUE(win->isVisible());
        ASSERT_EQ(boxes().size(), asked + 1);
        EXPECT_EQ(boxes().back().title, "New");
        EXPECT_EQ(CurRom, 0);
        EXPECT_FALSE(RomEdited);
    }

    vxtest::ScopedTimeScale scale{0.01};  // the waits run events, briefly
    QString romFile;
    QStringList shown;
    DlgFConv *fconv = nullptr;
    QStringList baseList;
};

TEST_F(CommandGuardTest, NewPressedDuringTheWaitOfSaveAsChangesNothing) {
    OpenSet();
    const QString out = path("OUT.bin");
    vxtest::WriteFile(out, QByteArray(100, 'x'));  // replaced by the save
    platform::fileDialogScript().paths = {out};
    platform::msgBoxScript().answers = {Answer::Yes};
    {
        // The binary writer waits before it writes; the progress bar is up.
        vxtest::OnceInsideCommand ctrlN([this] { return MainActive() && win->PrBar->isVisible(); }, CtrlN);
        vxtest::PressKey(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(ctrlN.done());
    }
    EXPECT_FALSE(NewAsked());
    EXPECT_EQ(vxtest::ReadFile(out), QByteArray(0x2000, char(0x5A)));
    EXPECT_EQ(Status(), " File was completed.");
    ASSERT_GE(CareerCount, 1);
    EXPECT_EQ(Career[0].name, kSet);
    EXPECT_EQ(Career[0].path, out);
    EXPECT_EQ(RomFileName, out);
    ExpectNewWorksAgain();
}

// Ctrl+O (File > Open) and a recent-file item, each with Ctrl+N pressed
// while the file is being read.
TEST_F(CommandGuardTest, NewPressedWhileAnOpenReadsTheFileChangesNothing) {
    const std::vector<std::pair<const char *, std::function<void()>>> opens = {
        {"File > Open", [] { vxtest::PressKey(Qt::Key_O, Qt::ControlModifier); }},
        {"recent file", [this] { win->MnuFileCareer[0]->trigger(); }},
    };
    for (const auto &[name, open] : opens) {
        SCOPED_TRACE(name);
        RomFileName.clear();
        FileNew();
        Career[0] = {kSet, romFile};
        CareerCount = 1;
        ShowCareerItem(0);
        platform::msgBoxScript().answers = {Answer::Yes};
        boxes().clear();
        {
            vxtest::OnceInsideCommand ctrlN(
                [this] { return MainActive() && Status() == " Now Loading ROM File..." && win->PrBar->isVisible(); }, CtrlN);
            open();
            ASSERT_TRUE(ctrlN.done());
        }
        EXPECT_FALSE(NewAsked());
        EXPECT_EQ(RomFileName, romFile);
        EXPECT_EQ(CurRom, 1);
        EXPECT_EQ(win->LblROMFile->text(), "font.hex");
        EXPECT_EQ(win->LblModelName->text(), "PT-310");
        EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x5A);
        EXPECT_TRUE(win->MnuFileSave->isEnabled());
        EXPECT_TRUE(win->MnuFilePrintForm->isEnabled());
        ExpectNewWorksAgain();
    }
}

TEST_F(CommandGuardTest, NewPressedAsReadFontDataStartsChangesNothing) {
    OpenSet();
    // Every glyph of the table (20h..7Fh, 36 bytes each) as one HD line.
    QByteArray src = "; glyphs\r\n";
    for (int c = 0x20; c <= 0x7F; ++c) src += "HD " + QByteArray(72, '0').replace("00", "A5") + "\r\n";
    const QString file = path("glyphs.a");
    vxtest::WriteFile(file, src);
    platform::fileDialogScript().paths = {file};
    platform::msgBoxScript().answers = {Answer::Yes};
    {
        vxtest::OnceInsideCommand ctrlN([this] { return MainActive() && Status() == " Now Reading Font Data..."; }, CtrlN);
        win->MnuFileReadFont->trigger();
        ASSERT_TRUE(ctrlN.done());
    }
    EXPECT_FALSE(NewAsked());
    EXPECT_TRUE(shown.contains("vx::DlgFntRD"));
    EXPECT_EQ(Status(), " Rewriting the Font data...");
    EXPECT_EQ(CurRom, 1);
    EXPECT_EQ(RomFileName, romFile);
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0xA5);     // the glyph of 20h
    EXPECT_EQ(RomPage.byteAt({0, 0x0E, 0x7F}), 0xA5);  // the last byte of 7Fh: 000100h + 96 x 36 - 1
    EXPECT_EQ(RomPage.byteAt({0, 0x0E, 0x80}), 0x5A);
    EXPECT_TRUE(win->MnuFileSave->isEnabled());
    EXPECT_TRUE(win->MnuFileReadFont->isEnabled());
}

// Every glyph of the table (20h..7Fh, 36 bytes each) as one HD line of A5h.
QString WriteGlyphFile(const QString &file) {
    QByteArray src = "; glyphs\r\n";
    for (int c = 0x20; c <= 0x7F; ++c) src += "HD " + QByteArray(72, '0').replace("00", "A5") + "\r\n";
    vxtest::WriteFile(file, src);
    return file;
}

// Exit pressed while Read Font data reads its file acts before the dialog
// opens, with the question about edits: No drops the exit and the read goes
// on; Yes ends the program, the dialog never opens and nothing is read.
TEST_F(CommandGuardTest, ExitDuringTheFileReadOfReadFontDataAsksBeforeTheDialogOpens) {
    const QString file = WriteGlyphFile(path("glyphs.a"));
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "Yes" : "No");
        OpenSet();
        RomEdited = true;
        shown.clear();
        boxes().clear();
        platform::fileDialogScript().paths = {file};
        platform::msgBoxScript().answers = {goOn ? Answer::Yes : Answer::No};
        QString waiting;
        {
            vxtest::OnceInsideCommand exit([this] { return MainActive() && Status() == " Now Reading Font Data..."; },
                                           [&] {
                                               vxtest::PressKey(Qt::Key_Q, Qt::ControlModifier);
                                               waiting = Status();
                                           });
            vxtest::HangWatchdog watchdog("Read Font data");
            win->MnuFileReadFont->trigger();
            ASSERT_TRUE(exit.done());
        }
        EXPECT_EQ(waiting, " Exit waits for the running command to end.");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "The fonts is edited. Exiting this software?");
        if (!goOn) {
            EXPECT_EQ(shown, QStringList({"vx::DlgFntRD"}));
            EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0xA5);
            EXPECT_EQ(Status(), " Rewriting the Font data...");
            EXPECT_TRUE(RomEdited);
            ExpectRunsOnAfterTheDroppedExit();
        } else {
            EXPECT_TRUE(shown.isEmpty());
            {
                vxtest::HangWatchdog watchdog("the exit after the read");
                // The program ends: once Exit is agreed to, the main window goes.
                while (win->isVisible()) QTest::qWait(5);
            }
            EXPECT_EQ(boxes().size(), 1u) << "asked once";
            EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x5A);
            EXPECT_TRUE(QFile::exists(path("Vemtarix.ini")));
        }
    }
}

// Ctrl+Q pressed as a command shows its first status text, before it opens
// any window for the user: Save as's choice dialog, Read Font data's file
// dialog. The exit asks first and no window opens ahead of the question: Yes
// ends the program with no window opened and nothing written or read; No
// drops the exit and the command goes on with its windows.
struct BeforeFirstWindow {
    const char *name;
    bool save;  // Save as; else Read Font data
    bool goOn;  // the answer to the exit's question
};
void PrintTo(const BeforeFirstWindow &c, std::ostream *os) { *os << c.name; }

class CommandGuardExitBeforeFirstWindow : public CommandGuardTest,
                                          public ::testing::WithParamInterface<BeforeFirstWindow> {};

TEST_P(CommandGuardExitBeforeFirstWindow, CtrlQAsksBeforeAnyWindowOpens) {
    const BeforeFirstWindow c = GetParam();
    const QString out = path("OUT.bin"), glyphs = WriteGlyphFile(path("glyphs.a"));
    OpenSet();
    RomEdited = true;
    auto &files = platform::fileDialogScript();
    files.paths = {c.save ? out : glyphs};
    platform::msgBoxScript().answers = {c.goOn ? Answer::Yes : Answer::No};
    // Each window as it opens, with the number of questions asked by then.
    QStringList windows;
    std::vector<std::size_t> boxesAtWindow;
    files.onShow = [&] {
        windows << "file dialog";
        boxesAtWindow.push_back(boxes().size());
    };
    platform::SetModalDriver([&](QDialog *d) {
        windows << QString::fromLatin1(d->metaObject()->className());
        boxesAtWindow.push_back(boxes().size());
        drive(d);
    });
    const QString first = c.save ? " Save the data" : " Read Font data";
    QString waiting;
    {
        vxtest::OnceInsideCommand exit([&] { return MainActive() && Status() == first; },
                                       [&] {
                                           vxtest::PressKey(Qt::Key_Q, Qt::ControlModifier);
                                           waiting = Status();
                                       });
        vxtest::HangWatchdog watchdog(c.name);
        if (c.save) vxtest::PressKey(Qt::Key_S, Qt::ControlModifier);
        else win->MnuFileReadFont->trigger();
        ASSERT_TRUE(exit.done());
    }
    EXPECT_EQ(waiting, " Exit waits for the running command to end.");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The fonts is edited. Exiting this software?");
    if (c.goOn) {
        EXPECT_TRUE(windows.isEmpty()) << "opened after the exit: " << windows.join(", ").toStdString();
        {
            vxtest::HangWatchdog watchdog("the exit");
            // The program ends: once Exit is agreed to, the main window goes.
            while (win->isVisible()) QTest::qWait(5);
        }
        EXPECT_EQ(boxes().size(), 1u) << "asked once";
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x5A) << "nothing read";
    } else {
        EXPECT_EQ(windows, c.save ? QStringList({"vx::DlgSave", "file dialog"})
                                  : QStringList({"file dialog", "vx::DlgFntRD"}));
        EXPECT_EQ(boxesAtWindow, std::vector<std::size_t>(2, 1u)) << "the question comes before the windows";
        if (c.save) EXPECT_EQ(vxtest::ReadFile(out).size(), 0x2000);
        else EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0xA5);
        ExpectRunsOnAfterTheDroppedExit();
    }
}

INSTANTIATE_TEST_SUITE_P(SaveAsAndReadFontData, CommandGuardExitBeforeFirstWindow,
                         ::testing::Values(BeforeFirstWindow{"SaveAsYes", true, true},
                                           BeforeFirstWindow{"SaveAsNo", true, false},
                                           BeforeFirstWindow{"ReadFontDataYes", false, true},
                                           BeforeFirstWindow{"ReadFontDataNo", false, false}),
                         [](const ::testing::TestParamInfo<BeforeFirstWindow> &i) { return std::string(i.param.name); });

// Exit during a command waits for it: the settings file is written after
// the save, so its recent-file list names the saved file.
class CommandGuardExit : public CommandGuardTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandGuardExit, ExitDuringSaveAsWaitsForTheSave) {
    OpenSet();
    const QString out = path("OUT.bin");
    platform::fileDialogScript().paths = {out};
    const std::function<void()> exits[] = {
        [] { vxtest::PressKey(Qt::Key_Q, Qt::ControlModifier); },
        [] {
            vxtest::PressKey(Qt::Key_F, Qt::AltModifier);  // the File menu
            vxtest::PressKey(Qt::Key_X);                    // E&xit
        },
        [this] { win->close(); },  // what the close box does
    };
    // The window goes only once the save has ended, however late in it.
    bool goneDuringSave = false;
    vxtest::EventWatch hides(win.get(), QEvent::Hide, [&] { goneDuringSave |= CommandGuard::Busy(); });
    {
        vxtest::OnceInsideCommand exit([this] { return MainActive() && win->PrBar->isVisible(); }, exits[GetParam()]);
        vxtest::PressKey(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(exit.done());
    }
    EXPECT_FALSE(goneDuringSave);
    {
        vxtest::HangWatchdog watchdog("the exit after the save");
        // The program ends: once Exit is agreed to, the main window goes.
        while (win->isVisible()) QTest::qWait(5);
    }
    EXPECT_EQ(vxtest::ReadFile(out).size(), 0x2000);
    EXPECT_TRUE(vxtest::ReadFile(path("Vemtarix.ini")).contains(QByteArray("File=") + kSet + ";" + out.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(CtrlQMenuAndCloseBox, CommandGuardExit, ::testing::Values(0, 1, 2));

// Font Convert: a second click on "..." while the base file is read is
// not taken; the list holds the one file chosen.
TEST_F(CommandGuardTest, BaseFileChosenAgainWhileOneIsReadIsIgnored) {
    const QString first = path("first.a"), second = path("second.a");
    vxtest::WriteFile(first, vxtest::CrLf({"first 1", "first 2", "first 3"}));
    vxtest::WriteFile(second, vxtest::CrLf({"second 1"}));
    platform::fileDialogScript().paths = {first, second};
    {
        vxtest::OnceInsideCommand again(
            [this] { return fconv && platform::fileDialogScript().requests.size() == 1; },
            [this] { QTest::mouseClick(fconv->CmdBaseFile, Qt::LeftButton); });
        win->MnuToolFontConvert->trigger();
        ASSERT_TRUE(again.done());
    }
    EXPECT_EQ(platform::fileDialogScript().requests.size(), 1u);
    EXPECT_EQ(baseList, QStringList({" first 1", " first 2", " first 3"}));
}


// While an Exit waits, the status bar keeps saying so over the texts the
// command shows; when the command ends the exit asks, and No keeps the
// program with the command's last text back.
TEST_F(CommandGuardTest, StatusSaysTheExitWaitsUntilItActs) {
    RomEdited = true;
    platform::msgBoxScript().answers = {Answer::No};
    {
        CommandGuard command;
        ShowStatus("Working");
        EXPECT_FALSE(vxtest::PressCloseBox(win.get()));
        EXPECT_EQ(Status(), " Exit waits for the running command to end.");
        ShowStatus("Still working");
        EXPECT_EQ(Status(), " Exit waits for the running command to end.");
        EXPECT_TRUE(boxes().empty());
    }
    EXPECT_EQ(Status(), " Still working");
    {
        vxtest::HangWatchdog watchdog("the exit's question");
        while (boxes().empty()) QTest::qWait(5);
    }
    EXPECT_EQ(boxes()[0].text, "The fonts is edited. Exiting this software?");
    EXPECT_TRUE(RomEdited);
    ShowStatus("Next");
    EXPECT_EQ(Status(), " Next");
    ExpectRunsOnAfterTheDroppedExit();
}

// The shortcut of a menu item in a dialog whose step runs starts nothing;
// once the step has ended it works.
TEST_F(CommandGuardTest, AHeldDialogsMenuKeyDoesNothing) {
    QDialog dlg(win.get());
    auto *bar = new QMenuBar(&dlg);
    QAction *save = bar->addMenu("&File")->addAction("&Save");
    save->setShortcut(QKeySequence("Ctrl+S"));
    auto *box = new QLineEdit(&dlg);
    box->move(0, 40);
    int saves = 0;
    QObject::connect(save, &QAction::triggered, [&] { ++saves; });
    // Shown, the dialog gets the activation from the platform, as a new
    // window gets it from the window system. (Its window counts as active
    // already while the main window it stands over is, so that is not what
    // is waited for.)
    dlg.show();
    {
        vxtest::HangWatchdog watchdog("the dialog's activation");
        while (QApplication::activeWindow() != &dlg) QTest::qWait(5);
    }
    box->setFocus();
    {
        CommandGuard step(&dlg);
        vxtest::PressKey(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saves, 0);
    }
    vxtest::PressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    dlg.reject();
}

// A held dialog's own code ends it while its step still holds it: accept(),
// reject(), done() and close() each close it in its real modal loop, with
// the result they set. Only the user's input and closes are held.
TEST_F(CommandGuardTest, AHeldDialogsOwnCodeStillEndsItsModalLoop) {
    struct Ending {
        const char *name;
        std::function<void(QDialog &)> end;
        int result;
    };
    const Ending endings[] = {
        {"accept()", [](QDialog &d) { d.accept(); }, QDialog::Accepted},
        {"reject()", [](QDialog &d) { d.reject(); }, QDialog::Rejected},
        {"done(7)", [](QDialog &d) { d.done(7); }, 7},
        {"close()", [](QDialog &d) { d.close(); }, QDialog::Rejected},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        QDialog dlg(win.get());
        bool ended = false;
        QTimer::singleShot(0, &dlg, [&] {
            ASSERT_TRUE(vxtest::WaitActive(&dlg));
            {
                CommandGuard step(&dlg);
                ending.end(dlg);
                ended = true;
            }
            // Refused: the test has failed; the loop is ended so that the
            // next way is tried instead of waiting for the watchdog.
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open under its guard";
                dlg.hide();
            }
        });
        vxtest::HangWatchdog watchdog(std::string("the modal loop of a dialog ended by ") + ending.name);
        const int result = dlg.exec();
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, ending.result);
        EXPECT_FALSE(dlg.isVisible());
    }
}

// The items a command keeps off come back as the program set them, also
// where the command itself changed them meanwhile; guards nest.
TEST_F(CommandGuardTest, ItemsComeBackAsTheProgramLeftThem) {
    OpenSet();
    ASSERT_FALSE(win->MnuSetROMVersion->isEnabled());
    ASSERT_FALSE(win->MnuSetCodePage[5]->isVisible());
    const bool tool = win->MnuToolMakeROMData->isEnabled();
    {
        CommandGuard outer;
        EXPECT_TRUE(CommandGuard::Busy());
        for (QAction *a : {win->MnuFileNew, win->MnuFileOpen, win->MnuFileSave, win->MnuFileReadFont,
                           win->MnuFileCareer[0], win->MnuSetCodePage[1], win->MnuEditFont, win->MnuToolMakeROMData,
                           win->MnuViewReDraw, win->MnuViewProgressBar, win->MnuHelpVersion})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        for (QAction *a : {win->MnuFileExit, win->MnuViewClockOff, win->MnuViewInterface})
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        // What the command changes meanwhile stays off until it ends.
        win->MnuFileSave->setEnabled(false);
        win->MnuSetROMVersion->setEnabled(true);
        win->MnuSetCodePage[5]->setVisible(true);
        {
            CommandGuard inner;
        }
        EXPECT_TRUE(CommandGuard::Busy());
        EXPECT_FALSE(win->MnuSetROMVersion->isEnabled());
        EXPECT_FALSE(win->MnuSetCodePage[5]->isEnabled());
        // A click on the glyph table is not taken.
        const int cell = SelCell;
        QTest::mouseClick(win->PicFont, Qt::LeftButton, {}, QPoint(24 * 3 + 10, 80 + 20));
        EXPECT_EQ(SelCell, cell);
    }
    EXPECT_FALSE(CommandGuard::Busy());
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_TRUE(win->MnuSetROMVersion->isEnabled());
    EXPECT_TRUE(win->MnuSetCodePage[5]->isEnabled());
    EXPECT_TRUE(win->MnuSetCodePage[5]->isVisible());
    EXPECT_FALSE(win->MnuSetCodePage[6]->isEnabled());  // hidden, as before
    EXPECT_TRUE(win->MnuFileOpen->isEnabled());
    EXPECT_TRUE(win->MnuFilePrintForm->isEnabled());
    EXPECT_EQ(win->MnuToolMakeROMData->isEnabled(), tool);
    // The same click now selects the cell.
    QTest::mouseClick(win->PicFont, Qt::LeftButton, {}, QPoint(24 * 3 + 10, 80 + 20));
    EXPECT_EQ(SelCell, 0x23);
}

}  // namespace
