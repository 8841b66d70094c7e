// Questions and file dialogs on a real display stand over the window they ask
// for: each is transient for it (WM_TRANSIENT_FOR, as the X server holds
// it), so that a window manager keeps it above that window and iconifies it
// with it. The main window's own questions and file dialogs stand over the
// main window; a dialog's over that dialog; the file dialog's own questions
// over the file dialog.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "core/Common.h"
#include "core/DlgFConv.h"
#include "core/FileCont.h"

#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

// The shown modal window of a kind that has come up over another, once
// the X server has exposed it.
template <class W>
W *Shown(QWidget *over) {
    auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
    return w && static_cast<QWidget *>(w) != over && x::Exposed(w) ? w : nullptr;
}

class XQuestionOwner : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;     // real message boxes
        platform::fileDialogScript().active = false; // and the real file dialog
        win->show();
        x::Steps focus;
        focus.then("the main window has the focus", [&] { return x::FocusWindow(win.get()); });
        focus.run();
    }
};

struct MainCase {
    const char *name;
    bool fileDialog;  // false: a message box
    QAction *vx::Main::*command;
};
void PrintTo(const MainCase &c, std::ostream *os) { *os << c.name; }

class XMainWindowAsks : public XQuestionOwner, public ::testing::WithParamInterface<MainCase> {};

TEST_P(XMainWindowAsks, ItsQuestionStandsOverTheMainWindow) {
    const MainCase c = GetParam();
    // A set open: New asks whether to clear it, Read Font data reads into it.
    vxtest::RegisterSmallSet();
    vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
    CurRom = 1;
    RomFileName = path("font.hex");
    ASSERT_TRUE(OpenRomFile());
    QPointer<QWidget> asked;
    xcb_window_t owner = 0;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the question is shown", [&] {
            asked = c.fileDialog ? static_cast<QWidget *>(Shown<QFileDialog>(nullptr))
                                 : static_cast<QWidget *>(Shown<QMessageBox>(nullptr));
            if (!asked) return false;
            inputs.watch(asked);
            owner = x::TransientFor(asked);
            return true;
        })
        .then("Escape", [&] {
            return inputs.closes(asked, "Escape", Qt::Key_Escape,
                                 [&] { return x::KeysTo(asked, QStringLiteral("Escape")); });
        });
    steps.start();
    (win.get()->*c.command)->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "Escape") << "the question closed on Escape";
    EXPECT_EQ(owner, xcb_window_t(win->winId())) << "transient for the main window";
}

INSTANTIATE_TEST_SUITE_P(
    Main, XMainWindowAsks,
    ::testing::Values(MainCase{"NewAsksToClearTheOpenData", false, &vx::Main::MnuFileNew},
                      MainCase{"ReadFontDataAsksForTheFile", true, &vx::Main::MnuFileReadFont}),
    [](const ::testing::TestParamInfo<MainCase> &i) { return std::string(i.param.name); });

// Font Convert asks in both ways: its file dialogs (and their own questions)
// and its Convert question.
TEST_F(XQuestionOwner, FontConvertsQuestionsStandOverItAndTheFileDialogsOverTheirDialog) {
    vxtest::WriteFile(path("base.a"), "; base\r\nDB 00h,00h\r\n");
    QPointer<DlgFConv> dlg;
    QPointer<QFileDialog> fd;
    QPointer<QMessageBox> box;
    xcb_window_t convertWindow = 0, baseWindow = 0;  // Font Convert's, the base file dialog's
    xcb_window_t baseOwner = 0, missingOwner = 0, newOwner = 0, convertOwner = 0;
    bool acted = false;
    // Acts once for a step, then waits for what the step waits for.
    auto once = [&](const std::function<bool()> &act, const std::function<bool()> &came) {
        if (!acted) acted = act();
        if (!acted || !came()) return false;
        acted = false;
        return true;
    };
    x::Steps steps;
    steps.then("Font Convert has the focus", [&] {
            dlg = qobject_cast<DlgFConv *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            convertWindow = xcb_window_t(dlg->winId());
            return true;
        })
        .then("the base file's dialog is shown", [&] {
            return once(
                [&] {
                    x::Click(dlg->CmdBaseFile);
                    return true;
                },
                [&] {
                    fd = Shown<QFileDialog>(dlg);
                    if (!fd) return false;
                    baseWindow = xcb_window_t(fd->winId());
                    baseOwner = x::TransientFor(fd);
                    return true;
                });
        })
        .then("the file dialog says a typed file is missing", [&] {
            return once(
                [&] {
                    if (!x::FocusWindow(fd)) return false;
                    x::Type(QStringLiteral("missing.a"));
                    x::Key(QStringLiteral("Return"));
                    return true;
                },
                [&] {
                    box = Shown<QMessageBox>(fd);
                    if (box) missingOwner = x::TransientFor(box);
                    return bool(box);
                });
        })
        .then("the file dialog's question is answered", [&] {
            return once([&] { return x::KeysTo(box, QStringLiteral("Escape")); }, [&] { return !box; });
        })
        .then("the base file is chosen and listed", [&] {
            return once(
                [&] {
                    if (!x::FocusWindow(fd)) return false;
                    x::Key(QStringLiteral("ctrl+a"));
                    x::Type(path("base.a"));
                    x::Key(QStringLiteral("Return"));
                    return true;
                },
                [&] { return !fd && dlg->LstBaseFile->count() > 0; });
        })
        .then("the new file's dialog is shown", [&] {
            return once(
                [&] {
                    if (!x::FocusWindow(dlg)) return false;
                    x::Click(dlg->CmdNewFile);
                    return true;
                },
                [&] {
                    fd = Shown<QFileDialog>(dlg);
                    if (fd) newOwner = x::TransientFor(fd);
                    return bool(fd);
                });
        })
        .then("the new file is named", [&] {
            return once(
                [&] {
                    if (!x::FocusWindow(fd)) return false;
                    x::Key(QStringLiteral("ctrl+a"));
                    x::Type(path("new.a"));
                    x::Key(QStringLiteral("Return"));
                    return true;
                },
                [&] { return !fd && dlg->CmdConvert->isEnabled(); });
        })
        .then("Convert asks first", [&] {
            return once(
                [&] {
                    if (!x::FocusWindow(dlg)) return false;
                    x::Click(dlg->CmdConvert);
                    return true;
                },
                [&] {
                    box = Shown<QMessageBox>(dlg);
                    if (box) convertOwner = x::TransientFor(box);
                    return bool(box);
                });
        })
        .then("Convert's question is cancelled", [&] {
            return once([&] { return x::KeysTo(box, QStringLiteral("Escape")); }, [&] { return !box; });
        })
        .then("Font Convert is closed", [&] {
            if (!x::FocusWindow(dlg)) return false;
            x::Click(dlg->CmdClose);
            return true;
        });
    steps.start();
    win->MnuToolFontConvert->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    ASSERT_NE(convertWindow, 0u);
    EXPECT_EQ(baseOwner, convertWindow) << "the base file's dialog over Font Convert";
    EXPECT_EQ(missingOwner, baseWindow) << "the file dialog's question over the file dialog";
    EXPECT_EQ(newOwner, convertWindow) << "the new file's dialog over Font Convert";
    EXPECT_EQ(convertOwner, convertWindow) << "Convert's question over Font Convert";
    EXPECT_FALSE(QFile::exists(path("new.a"))) << "Convert was cancelled";
}

// The user switches to another application while Font Convert converts;
// the conversion fails (its new file's folder is missing), and its box
// comes up while the program is not the active application: it stands over
// Font Convert, the dialog that asks, not over the main window.
TEST_F(XQuestionOwner, AQuestionFromADialogWhileTheProgramIsNotActiveStandsOverTheDialog) {
    vxtest::WriteFile(path("base.a"), "; base\r\nDB 00h,00h\r\n");
    auto &files = platform::fileDialogScript();
    files.active = true;  // the file dialogs are not the point here
    files.paths = {path("base.a"), path("missing/new.a")};
    x::OtherProgram other;
    QPointer<DlgFConv> dlg;
    QPointer<QMessageBox> box;
    xcb_window_t convertWindow = 0, failureOwner = 0;
    bool clicked = false, released = false, holding = false;
    // Holds the conversion at its first event run until the program has
    // lost the activation.
    SetEventsRunHook([&] {
        if (holding || released || win->StBar->panel1->text() != QStringLiteral(" Now Converting data...")) return;
        holding = true;
        while (!released) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        holding = false;
    });
    x::Inputs inputs;
    x::Steps steps;
    steps.then("Font Convert has the focus", [&] {
            dlg = qobject_cast<DlgFConv *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            convertWindow = xcb_window_t(dlg->winId());
            return true;
        })
        .then("the files are chosen", [&] {
            if (!clicked) {
                x::Click(dlg->CmdBaseFile);
                x::Click(dlg->CmdNewFile);
                clicked = true;
            }
            return dlg->LstBaseFile->count() > 0 && dlg->CmdConvert->isEnabled();
        })
        .then("Convert asks first", [&] {
            if (!x::FocusWindow(dlg)) return false;
            x::Click(dlg->CmdConvert);
            return true;
        })
        .then("Convert's question is answered with OK", [&] {
            box = Shown<QMessageBox>(dlg);
            if (!box || !x::FocusWindow(box)) return false;
            x::Click(box->button(QMessageBox::Ok));  // Return would take the default, Cancel
            return true;
        })
        .then("the user switches to another application", [&] {
            if (!holding || !other.takeKeyboard() || QApplication::activeWindow()) return false;
            released = true;
            return true;
        })
        .then("the failure is shown", [&] {
            box = Shown<QMessageBox>(dlg);
            if (!box) return false;
            failureOwner = x::TransientFor(box);
            inputs.watch(box);
            return true;
        })
        .then("Escape", [&] {
            return inputs.closes(box, "Escape", Qt::Key_Escape,
                                 [&] { return x::KeysTo(box, QStringLiteral("Escape")); });
        })
        .then("Font Convert is closed", [&] {
            // By a click: the other application keeps the keyboard.
            if (QApplication::activeModalWidget() != dlg) return false;
            x::Click(dlg->CmdClose);
            return true;
        });
    steps.start();
    win->MnuToolFontConvert->trigger();
    SetEventsRunHook({});
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "Escape") << "the failure closed on Escape";
    ASSERT_NE(convertWindow, 0u);
    EXPECT_EQ(failureOwner, convertWindow) << "the failure stands over Font Convert";
}

}  // namespace
