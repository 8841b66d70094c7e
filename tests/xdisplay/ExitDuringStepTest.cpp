// An Exit pressed through the X server while a command's step runs: Ctrl+Q
// to the main window, or its close box (the window manager's close request).
// The step is held running from inside the program's own event run until
// the test has seen the status bar say that the exit waits; then it ends,
// and the exit acts before the command opens any further window, with the
// usual question.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/CommandGuard.h"
#include "core/DlgFntRD.h"
#include "core/FileCont.h"
#include "registration/DlgAdMdl.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"
#include "registration/MakerFixture.h"

#include <QComboBox>
#include <QFile>
#include <QProgressBar>

using namespace vx;
using platform::Answer;
namespace x = vxtest::x;

namespace {

constexpr char kExitWaits[] = " Exit waits for the running command to end.";

// Holds a command inside its event run: the first time the program lets
// events run while ready() holds, events go on running there (the user's
// keys, the test's steps) until release(); the step that called it is
// running all that time.
class HeldStep {
public:
    explicit HeldStep(std::function<bool()> ready) : ready_(std::move(ready)) {
        SetEventsRunHook([this] { hold(); });
    }
    ~HeldStep() { SetEventsRunHook({}); }
    HeldStep(const HeldStep &) = delete;
    HeldStep &operator=(const HeldStep &) = delete;

    bool held() const { return held_; }
    void release() { released_ = true; }

private:
    void hold() {
        if (inHold_ || held_ || !ready_()) return;
        inHold_ = held_ = true;
        while (!released_) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        inHold_ = false;
    }
    std::function<bool()> ready_;
    bool held_ = false, released_ = false, inHold_ = false;
};

// The dialogs shown, by class, each with the number of message boxes that
// had been asked when it appeared.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    QStringList names;
    std::vector<std::size_t> boxesBefore;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show)
            if (auto *d = qobject_cast<QDialog *>(o); d && d->isWindow()) {
                names << QString::fromLatin1(d->metaObject()->className());
                boxesBefore.push_back(platform::msgBoxScript().shown.size());
            }
        return false;
    }
};

class XExitDuringStep : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        closeWatch = std::make_unique<vxtest::EventWatch>(win.get(), QEvent::Close, [this] { ++closes; });
        win->show();
    }
    void TearDown() override {
        closeWatch.reset();
        MainFixture::TearDown();
    }
    QString Status() const { return win->StBar->panel1->text(); }
    // The step that presses Exit, then the one that sees the status bar say
    // that it waits and lets the held step end. Records what the main window
    // showed meanwhile.
    void ExitWhileHeld(x::Steps &steps, HeldStep &held, std::function<bool()> pressExit) {
        steps.then("the step is held running", [&held] { return held.held(); })
            .then("Exit is pressed to the main window", std::move(pressExit))
            .then("the status bar says the exit waits", [this, &held] {
                if (Status() != kExitWaits) return false;
                openWhileWaiting = x::Exposed(win.get()) && win->isVisible();
                held.release();
                return true;
            });
    }
    // A dialog that opens after the exit should have acted is closed as the
    // user would, so that the test ends and tells what came.
    bool CloseWhatOpened() {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *read = qobject_cast<DlgFntRD *>(modal)) {
            if (x::FocusWindow(read)) x::Click(read->CmdCancel);
        } else if (auto *step2 = qobject_cast<DlgMKFDT *>(modal)) {
            x::KeysTo(step2, QStringLiteral("alt+f c"));  // File > Close
        }
        return false;
    }

    // Once the command has ended, the program runs on until the user's own
    // Exit: a close that an exit the user dropped, or that no exit at all,
    // left behind (posted, or put off to the end of the command) reaches the
    // main window ahead of the user's close box, which the X server delivers
    // after it. Then that close box ends the program. usersCloses: the
    // closes the user's own exits brought the main window before.
    void ThenTheUsersExitEndsIt(x::Steps &steps, int usersCloses) {
        steps.then("the command has ended", [] { return !CommandGuard::Busy(); })
            .then("the main window's close box is pressed", [this, usersCloses] {
                // A close that came first fails the test below.
                if (closes == usersCloses && !x::CloseBox(win.get())) return false;
                closesBeforeTheUsersExit = closes;
                statusAtTheUsersExit = Status();
                return true;
            })
            .then("the program has ended", [this] { return !win->isVisible(); });
    }

    ShownDialogs shown;
    bool openWhileWaiting = false;
    int closes = 0;  // close requests that reached the main window, the user's too
    std::unique_ptr<vxtest::EventWatch> closeWatch;
    int closesBeforeTheUsersExit = -1;
    QString statusAtTheUsersExit;
};

// Ctrl+Q while Make ROM Data reads the ROM file between its steps: the
// status bar says the exit waits, the read ends, and the program ends
// without opening step 2. Nothing is edited, so nothing is asked.
TEST_F(XExitDuringStep, CtrlQDuringMakeRomDataLoadEndsTheProgramBeforeStepTwo) {
    vxtest::RegisterOneSetToRework();
    platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
    HeldStep load([this] { return Status() == " Now Loading ROM File..." && win->PrBar->isVisible(); });
    QPointer<DlgMKMDT> step1;
    bool chosen = false, named = false, set = false;
    x::Steps steps;
    steps.then("step 1 has the focus", [&] {
            step1 = qobject_cast<DlgMKMDT *>(QApplication::activeModalWidget());
            return step1 && x::FocusWindow(step1);
        })
        .then("the set to rework is chosen", [&] {
            if (!chosen) {
                step1->CboEditROM->setFocus();
                x::Key(QStringLiteral("Down"));
                chosen = true;
            }
            return step1->CboEditROM->currentIndex() == 1;
        })
        .then("the ROM file is named", [&] {
            if (!named) x::Click(step1->CmdSelFile);
            named = true;
            return platform::fileDialogScript().requests.size() == 1;
        })
        .then("Set closes step 1", [&] {
            if (!set) x::Click(step1->CmdSet);
            set = true;
            return !step1 || !step1->isVisible();
        });
    ExitWhileHeld(steps, load, [this] { return x::KeysTo(win.get(), QStringLiteral("ctrl+q")); });
    steps.then("the program has ended", [this] { return !win->isVisible() || CloseWhatOpened(); });
    steps.start();
    win->MnuToolMakeROMData->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_TRUE(openWhileWaiting) << "the program ended before the load did";
    EXPECT_EQ(shown.names.join(' ').toStdString(), "vx::DlgMKMDT") << "step 2 opened after the exit";
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(QFile::exists(path("Vemtarix.ini")));
}

// The main window's close box while Read Font data reads its file, with the
// image edited: when the read ends the exit asks first, before the dialog
// opens. Yes ends the program and the dialog never opens; No drops the exit
// and the dialog opens for the user.
class XExitDuringRead : public XExitDuringStep, public ::testing::WithParamInterface<Answer> {};

TEST_P(XExitDuringRead, CloseBoxDuringReadFontDataAsksBeforeTheDialogOpens) {
    const bool goOn = GetParam() == Answer::Yes;
    vxtest::RegisterSmallSet();
    vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
    CurRom = 1;
    RomFileName = path("font.hex");
    ASSERT_TRUE(OpenRomFile());
    QByteArray glyphs = "; glyphs\r\n";
    for (int c = 0x20; c <= 0x7F; ++c) glyphs += "HD " + QByteArray("A5").repeated(36) + "\r\n";
    vxtest::WriteFile(path("glyphs.a"), glyphs);
    platform::fileDialogScript().paths = {path("glyphs.a")};
    // No drops the exit; the user's own Exit after the command is answered Yes.
    platform::msgBoxScript().answers = {GetParam(), Answer::Yes};
    RomEdited = true;

    HeldStep read([this] { return Status() == " Now Reading Font Data..."; });
    x::Steps steps;
    ExitWhileHeld(steps, read, [this] { return x::CloseBox(win.get()); });
    if (goOn) {
        steps.then("the program has ended", [this] { return !win->isVisible() || CloseWhatOpened(); });
    } else {
        steps.then("Read Font data opens and is cancelled", [this] {
            auto *dlg = qobject_cast<DlgFntRD *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            x::Click(dlg->CmdCancel);
            return true;
        });
        ThenTheUsersExitEndsIt(steps, 1);  // the close box during the read
    }
    steps.start();
    win->MnuFileReadFont->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_TRUE(openWhileWaiting) << "the close box closed the window during the read";
    ASSERT_GE(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The fonts is edited. Exiting this software?");
    if (goOn) {
        EXPECT_EQ(boxes().size(), 1u) << "asked once";
        EXPECT_EQ(shown.names.join(' ').toStdString(), "") << "Read Font data opened after the exit";
        EXPECT_FALSE(win->isVisible());
        EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x5A) << "nothing read";
    } else {
        ASSERT_EQ(shown.names.join(' ').toStdString(), "vx::DlgFntRD");
        EXPECT_EQ(shown.boxesBefore[0], 1u) << "the question comes before the dialog";
        EXPECT_EQ(closesBeforeTheUsersExit, 1) << "a close reached the main window after the exit was dropped";
        EXPECT_NE(statusAtTheUsersExit, kExitWaits);
        ASSERT_EQ(boxes().size(), 2u) << "the user's own Exit asks again";
        EXPECT_EQ(boxes()[1].text, "The fonts is edited. Exiting this software?");
        EXPECT_FALSE(win->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Answered, XExitDuringRead, ::testing::Values(Answer::Yes, Answer::No),
                         [](const ::testing::TestParamInfo<Answer> &i) {
                             return std::string(i.param == Answer::Yes ? "Yes" : "No");
                         });

// While a dialog of the command is shown, an Exit does not reach the main
// window: the toolkit drops the main window's close box, which a modal
// dialog blocks, and Ctrl+Q in the dialog is no key of the main window's.
// So no exit waits, whether the user works in the model editor or its Set
// and Save runs, and the program runs on after the editor closes.
class XExitWhileADialogIsShown : public XExitDuringStep, public ::testing::WithParamInterface<bool> {};

TEST_P(XExitWhileADialogIsShown, TheCloseBoxAndCtrlQDoNotReachTheMainWindow) {
    const bool duringSave = GetParam();
    vxtest::ScopedTimeScale scale{0.01};  // the save's waits run events, briefly
    for (auto &m : Models) m.clear();
    Models[1] = "TTM-T88";
    ModelCount = 1;
    platform::msgBoxScript().answers = {Answer::Ok};  // "Saving the model data in the data file."
    const QString dat = path("Vemtarix.Dat");
    HeldStep save([this, &dat] { return win->PrBar->isVisible() && !QFile::exists(dat); });
    QPointer<DlgAdMdl> dlg;
    bool reached = true;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the model editor has the focus", [&] {
        dlg = qobject_cast<DlgAdMdl *>(QApplication::activeModalWidget());
        if (!dlg || !x::FocusWindow(dlg)) return false;
        inputs.watch(dlg);
        return true;
    });
    if (duringSave)
        steps.then("Set and Save is held running", [&] {
            inputs.handled("File > Set and Save", Qt::Key_A, [] {
                x::Key(QStringLiteral("alt+f a"));
                return true;
            });
            return save.held();
        });
    steps.then("the main window's close box is pressed", [&] { return x::CloseBox(win.get()); })
        // The X server hands the key over after the close request.
        .then("Ctrl+Q has been taken in the editor",
              [&] { return inputs.handled("Ctrl+Q", Qt::Key_Q, [&] { return x::KeysTo(dlg, QStringLiteral("ctrl+q")); }); })
        .then("nothing has reached the main window", [&] {
            reached = Status() == kExitWaits || !win->isVisible() || !dlg->isVisible();
            save.release();
            return true;
        });
    if (duringSave)
        steps.then("Set and Save has written the file",
                   [&] { return vxtest::ReadFile(dat).contains("[Model]\r\nTTM-T88\r\n") && !win->PrBar->isVisible(); });
    steps.then("File > Close is chosen", [&] {
        return inputs.closes(dlg, "File > Close", Qt::Key_C, [&] { return x::KeysTo(dlg, QStringLiteral("alt+f c")); });
    });
    ThenTheUsersExitEndsIt(steps, 0);  // the toolkit drops the close box while the editor is shown
    steps.start();
    win->MnuToolAddModel->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_FALSE(reached) << "an exit reached the main window while the editor was shown";
    EXPECT_EQ(inputs.closedOn(), "File > Close");
    EXPECT_EQ(closesBeforeTheUsersExit, 0) << "a close reached the main window before the user's Exit";
    EXPECT_NE(statusAtTheUsersExit, kExitWaits);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(boxes().size(), duringSave ? 1u : 0u) << "no question but Set and Save's own";
}

INSTANTIATE_TEST_SUITE_P(UserWorksOrStepRuns, XExitWhileADialogIsShown, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "DuringSetAndSave" : "WhileTheUserWorks");
                         });

}  // namespace
