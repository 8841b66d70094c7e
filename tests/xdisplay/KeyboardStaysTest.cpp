// A modal window of the program closed from outside (a task bar's close,
// wmctrl -c: the WM_DELETE_WINDOW message a window manager sends) while the
// user types elsewhere: the keyboard stays where the user put it, in another
// program, or in another shown window of the program. The program neither
// takes the X focus nor raises itself over the other program. Run with no
// window manager and under openbox (ctest runs these suites both ways).
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "core/FileCont.h"

#include <QDialog>
#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

struct Command {
    const char *name;
    QAction *vx::Main::*command;
};
void PrintTo(const Command &c, std::ostream *os) { *os << c.name; }

class XKeyboardStaysWithAnotherProgram : public vxtest::MainFixture, public ::testing::WithParamInterface<Command> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;  // real message boxes
        // A set open: New asks whether to clear it.
        vxtest::RegisterSmallSet();
        vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
        CurRom = 1;
        RomFileName = path("font.hex");
        ASSERT_TRUE(OpenRomFile());
        win->show();
    }
};

TEST_P(XKeyboardStaysWithAnotherProgram, AWindowClosedFromOutsideLeavesTheKeyboardThere) {
    x::OtherProgram other;
    x::Steps before;
    before.then("the other program's window is taken by the window manager", [&] { return other.managed(); })
        .then("the main window has the focus", [&] { return x::FocusWindow(win.get()); });
    before.run();
    x::WindowManagerCaughtUp();  // done with the other program's window as it came

    QPointer<QWidget> shown;
    bool aboveBefore = false;
    x::Steps steps;
    steps.then("the window has the focus", [&] {
            shown = x::ShownModal();
            return shown && x::FocusWindow(shown);
        })
        .then("the user types in the other program", [&] {
            if (!other.takeKeyboard() || QApplication::activeWindow()) return false;
            aboveBefore = x::StackedAbove(other.window(), xcb_window_t(win->winId()));
            return true;
        })
        .then("the pointer passes over the window", [&] {
            // As the user's hand goes for the close: the program sees the
            // time of the X server's latest events, later than the focus
            // change to the other program.
            x::PointAt(shown->mapToGlobal(shown->rect().center()));
            return shown->underMouse();
        })
        .then("the window is closed from outside", [&] { return x::CloseBox(shown); });
    steps.start();
    (win.get()->*GetParam().command)->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_FALSE(shown) << "the window closed";
    // Whatever the program asked of the X server and the window manager as
    // the window closed has been carried out.
    x::ToolkitSynced();
    x::WindowManagerCaughtUp();
    EXPECT_EQ(x::InputFocus(), other.window()) << "the other program keeps the keyboard";
    EXPECT_TRUE(aboveBefore) << "the other program stood above the main window";
    EXPECT_TRUE(x::StackedAbove(other.window(), xcb_window_t(win->winId())))
        << "the main window was not raised over the other program";
}

INSTANTIATE_TEST_SUITE_P(Windows, XKeyboardStaysWithAnotherProgram,
                         ::testing::Values(Command{"VersionBox", &vx::Main::MnuHelpVersion},
                                           Command{"Usage", &vx::Main::MnuHelpUsage},
                                           Command{"NewsQuestion", &vx::Main::MnuFileNew}),
                         [](const ::testing::TestParamInfo<Command> &i) { return std::string(i.param.name); });

// A dialog that blocks the main window only (window-modal), and another
// shown window of the program that the user types in meanwhile: when the
// dialog is closed from outside, that window keeps the keyboard.
class XKeyboardStaysWithAnotherWindow : public vxtest::MainFixture {};

TEST_F(XKeyboardStaysWithAnotherWindow, ADialogClosedFromOutsideLeavesTheKeyboardWithIt) {
    win->show();
    QWidget tool;
    tool.setWindowTitle(QStringLiteral("Another window"));
    tool.resize(240, 120);
    tool.show();
    x::Steps before;
    before.then("the main window has the focus", [&] { return x::Exposed(&tool) && x::FocusWindow(win.get()); });
    before.run();

    QDialog dlg(win.get());
    dlg.setWindowTitle(QStringLiteral("Over the main window"));
    dlg.resize(200, 100);
    dlg.setWindowModality(Qt::WindowModal);
    x::Steps steps;
    steps.then("the dialog has the focus", [&] { return x::FocusWindow(&dlg); })
        .then("the user types in the other window", [&] { return x::FocusWindow(&tool); })
        .then("the pointer passes over the dialog", [&] {
            x::PointAt(dlg.mapToGlobal(dlg.rect().center()));
            return dlg.underMouse();
        })
        .then("the dialog is closed from outside", [&] { return x::CloseBox(&dlg); });
    steps.start();
    platform::ShowModal(&dlg);
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    x::ToolkitSynced();
    x::WindowManagerCaughtUp();
    EXPECT_EQ(x::InputFocus(), xcb_window_t(tool.winId())) << "the other window keeps the keyboard";
    EXPECT_EQ(QApplication::activeWindow(), &tool) << "and stays the active window";
}

}  // namespace
