// The keyboard of another program on the same display (an X client of the
// test's own) while a window of the program comes or goes.
//
// With no window manager the X server gives the keys to the window under the
// pointer: the user points at the other program and types there while a
// window of the program closes (from outside, or by its own wait after its
// button): the keys still reach the other program, not the main window.
//
// A box the program raises by itself (a message at the end of a command the
// user left running) while the user types in the other program comes up
// without taking the keyboard, marked as asking for attention where a window
// manager shows that; a Return meant for the other program does not answer
// it. Once the user comes back to the program (a click on the main window
// under a window manager, the pointer over the box with none), the box takes
// the keys, and Return answers it.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "core/FileCont.h"
#include "core/Settings.h"

#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

// Whether the keys go to the window under the pointer (the focus is
// PointerRoot or the root window).
bool KeysFollowThePointer() {
    const xcb_window_t focus = x::InputFocus();
    if (focus == XCB_INPUT_FOCUS_POINTER_ROOT) return true;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool root = !xcb_connection_has_error(c) && focus == xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_disconnect(c);
    return root;
}

// Whether a window's _NET_WM_STATE (as its window manager keeps it) holds
// _NET_WM_STATE_DEMANDS_ATTENTION.
bool DemandsAttention(const QWidget *w) {
    bool demands = false;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_atom_t state = x::Atom(c, "_NET_WM_STATE"), attention = x::Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
        if (xcb_get_property_reply_t *r = xcb_get_property_reply(
                c, xcb_get_property(c, 0, xcb_window_t(w->winId()), state, XCB_ATOM_ATOM, 0, 32), nullptr)) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) demands = demands || atoms[i] == attention;
            std::free(r);
        }
    } else {
        ADD_FAILURE() << "no X connection to read a window's state";
    }
    xcb_disconnect(c);
    return demands;
}

// A key typed with the pointer over the other program, once, and whom it
// reached: true once it has reached the other program or the program.
class TypedKey {
public:
    TypedKey(x::OtherProgram &other, QString key) : other_(other), key_(std::move(key)) {}
    bool reached() {
        if (!sent_) {
            otherBefore_ = other_.keysTaken();
            programBefore_ = program_.count();
            x::Key(key_);
            sent_ = true;
        }
        return reachedOther() || reachedProgram();
    }
    bool reachedOther() { return other_.keysTaken() > otherBefore_; }
    bool reachedProgram() const { return program_.count() > programBefore_; }

private:
    x::OtherProgram &other_;
    QString key_;
    x::XKeyPresses program_;
    bool sent_ = false;
    int otherBefore_ = 0, programBefore_ = 0;
};

class XOtherProgramFixture : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;  // real message boxes
    }
};

struct Closing {
    const char *name;
    QAction *vx::Main::*command;
    bool byItsOwnWait;  // its button (Return), then its wait; else from outside
};
void PrintTo(const Closing &c, std::ostream *os) { *os << c.name; }

class XKeysFollowThePointer : public XOtherProgramFixture, public ::testing::WithParamInterface<Closing> {
protected:
    void SetUp() override {
        if (x::WindowManagerRuns()) GTEST_SKIP() << "runs with no window manager only";
        XOtherProgramFixture::SetUp();
        // A set open, as the user works on it: New asks whether to clear it.
        vxtest::RegisterSmallSet();
        vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
        CurRom = 1;
        RomFileName = path("font.hex");
        ASSERT_TRUE(OpenRomFile());
    }
};

TEST_P(XKeysFollowThePointer, KeysTypedOverAnotherProgramReachItAfterAWindowOfTheProgramCloses) {
    const Closing c = GetParam();
    win->show();
    x::Steps shown;
    shown.then("the main window is shown", [&] { return x::Exposed(win.get()); });
    shown.run();
    x::OtherProgram other;  // mapped last: above the main window
    x::Steps before;
    before.then("the main window has the focus", [&] { return x::FocusWindow(win.get()); });
    before.run();

    QPointer<QWidget> dlg;
    bool closing = false;
    x::Steps steps;
    steps.then("the window has the focus", [&] {
            dlg = x::ShownModal();
            return dlg && x::FocusWindow(dlg);
        })
        .then("the user points at the other program", [&] {
            x::PointAt(QPoint(100, 50));  // the middle of its window, at the screen's corner
            return x::TopWindowUnderPointer() == other.window();
        })
        .then("the window is closed", [&] {
            if (!c.byItsOwnWait) return x::CloseBox(dlg);
            // The window holds the X focus: its default button takes the key.
            if (!closing) x::Key(QStringLiteral("Return"));
            closing = true;
            return true;
        });
    steps.start();
    (win.get()->*c.command)->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_FALSE(dlg && dlg->isVisible()) << "the window closed";
    // Whatever the program asked of the X server as the window closed has
    // been carried out.
    x::ToolkitSynced();
    const xcb_window_t focus = x::InputFocus();

    // Ctrl+D deletes the selected glyph where it reaches the main window.
    TypedKey typed(other, QStringLiteral("ctrl+d"));
    x::Steps after;
    after.then("Ctrl+D is typed over the other program", [&] { return typed.reached(); });
    after.run();
    EXPECT_NE(focus, xcb_window_t(win->winId())) << "the main window did not take the X focus";
    EXPECT_TRUE(typed.reachedOther()) << "the key reached the other program";
    EXPECT_FALSE(typed.reachedProgram()) << "and not the program";
}

INSTANTIATE_TEST_SUITE_P(Windows, XKeysFollowThePointer,
                         ::testing::Values(Closing{"VersionBoxFromOutside", &vx::Main::MnuHelpVersion, false},
                                           Closing{"NewsQuestionFromOutside", &vx::Main::MnuFileNew, false},
                                           Closing{"VersionBoxByItsOwnWait", &vx::Main::MnuHelpVersion, true}),
                         [](const ::testing::TestParamInfo<Closing> &i) { return std::string(i.param.name); });

// Nothing open, and a recent-file entry whose set is not registered:
// opening it ends in the program's "ERROR!" box.
class XKeyboardStaysWhileABoxComesUp : public XOtherProgramFixture {};

TEST_F(XKeyboardStaysWhileABoxComesUp, TheBoxTakesTheKeysOnlyOnceTheUserComesBack) {
    Career[0] = {QStringLiteral("NO SUCH SET"), path("gone.hex")};
    CareerCount = 1;
    UpdateCareer();
    const bool underWm = x::WindowManagerRuns();
    win->show();
    x::Steps shown;
    shown.then("the main window is shown", [&] { return x::Exposed(win.get()) && x::FramedByWindowManager(win.get()); });
    shown.run();
    x::OtherProgram other;  // mapped last: above the main window
    x::Steps before;
    before.then("the other program's window is taken by the window manager", [&] { return other.managed(); });
    if (underWm) {
        before.then("the main window has the focus", [&] { return x::FocusWindow(win.get()); })
            .then("the user types in the other program", [&] {
                return other.takeKeyboard() && !QApplication::activeWindow();
            });
    } else {
        // The keys go where the pointer is, as the X server starts.
        before.then("the user points at the other program", [&] {
            if (!KeysFollowThePointer()) {
                ADD_FAILURE() << "the X server's focus does not follow the pointer";
                return true;
            }
            x::PointAt(QPoint(100, 50));  // the middle of its window, at the screen's corner
            return x::TopWindowUnderPointer() == other.window();
        });
    }
    before.run();
    x::WindowManagerCaughtUp();

    QPointer<QMessageBox> box;
    xcb_window_t focusWhileShown = XCB_NONE;
    bool followsPointerWhileShown = false, demandsAttention = false, returnReachedOther = false, clicked = false;
    TypedKey typed(other, QStringLiteral("Return"));
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the box is shown", [&] {
            box = qobject_cast<QMessageBox *>(x::ShownModal());
            return box && x::FramedByWindowManager(box);
        })
        .then("the X server and the window manager are done with its show", [&] {
            x::ToolkitSynced();
            x::WindowManagerCaughtUp();
            focusWhileShown = x::InputFocus();
            followsPointerWhileShown = KeysFollowThePointer();
            demandsAttention = DemandsAttention(box);
            return true;
        })
        .then("Return is typed in the other program", [&] {
            if (!typed.reached()) return false;
            returnReachedOther = typed.reachedOther();
            return true;
        })
        .then("the user comes back to the program", [&] {
            if (!box) return true;  // answered by the Return: the test has failed below
            if (underWm) {
                // A click on the main window, away from the box and the other
                // program; the window manager gives the program the focus.
                if (!clicked) {
                    x::ClickAt(win->mapToGlobal(QPoint(10, win->height() - 10)));
                    clicked = true;
                    return false;
                }
                // The focus may pass between the main window and the box while
                // the window manager and the toolkit answer the click (the
                // toolkit hands the blocked main window's focus on to the
                // box): the box has the keys once both are done with it and
                // the X server holds the focus there.
                x::ToolkitSynced();
                x::WindowManagerCaughtUp();
                return QApplication::activeWindow() == box && x::HoldsXFocus(box);
            }
            // The pointer over the box: the keys go there, and the box
            // takes them.
            x::PointAt(box->mapToGlobal(box->rect().center()));
            return QApplication::activeWindow() == box;
        })
        .then("Return answers the box", [&] {
            if (!box) return true;
            inputs.watch(box);
            return inputs.closes(box, "Return", Qt::Key_Return, [] {
                x::Key(QStringLiteral("Return"));
                return true;
            });
        });
    steps.start();
    win->MnuFileCareer[0]->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    if (underWm) {
        EXPECT_EQ(focusWhileShown, other.window()) << "the other program kept the keyboard";
        EXPECT_TRUE(demandsAttention) << "the box asks for attention";
    } else {
        EXPECT_TRUE(followsPointerWhileShown) << "the keys still went where the pointer is";
    }
    EXPECT_TRUE(returnReachedOther) << "the Return typed in the other program reached it";
    EXPECT_EQ(inputs.closedOn(), "Return") << "the box was answered once the user came back";
}

}  // namespace

namespace {

// Where no program holds the keyboard, a box the program raises takes it: a
// window manager may keep the focus on its own window while no window has
// it (openbox does, as it starts or once the window that had it is gone).
TEST_F(XKeyboardStaysWhileABoxComesUp, TheBoxTakesTheKeysWhereNoProgramHasThem) {
    if (!x::WindowManagerRuns()) GTEST_SKIP() << "runs under a window manager only";
    Career[0] = {QStringLiteral("NO SUCH SET"), path("gone.hex")};
    CareerCount = 1;
    UpdateCareer();
    win->show();
    x::Steps before;
    before.then("the main window is shown", [&] { return x::Exposed(win.get()) && x::FramedByWindowManager(win.get()); });
    xcb_window_t wmWindow = XCB_NONE;
    before.then("the window manager holds the focus on its own window", [&] {
        if (!wmWindow) wmWindow = x::WindowManagerWindow();
        if (!wmWindow) {
            ADD_FAILURE() << "the window manager names no window of its own";
            return true;
        }
        if (x::InputFocus() != wmWindow) {
            // As the window manager does when no window is to have the focus.
            xcb_connection_t *c = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(c)) {
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, wmWindow, XCB_CURRENT_TIME);
                xcb_flush(c);
            }
            xcb_disconnect(c);
        }
        return x::InputFocus() == wmWindow && !QApplication::activeWindow();
    });
    before.run();

    QPointer<QMessageBox> box;
    bool boxHeldTheKeys = false;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the box is shown", [&] {
            box = qobject_cast<QMessageBox *>(x::ShownModal());
            return box && x::FramedByWindowManager(box);
        })
        .then("the X server and the window manager are done with its show", [&] {
            x::ToolkitSynced();
            x::WindowManagerCaughtUp();
            boxHeldTheKeys = x::HoldsXFocus(box);
            return true;
        })
        .then("the toolkit makes the box active as the focus comes to it", [&] {
            return !boxHeldTheKeys || QApplication::activeWindow() == box;
        })
        .then("Return answers the box", [&] {
            if (!box) return true;
            inputs.watch(box);
            return inputs.closes(box, "Return", Qt::Key_Return, [&] {
                if (boxHeldTheKeys) {
                    x::Key(QStringLiteral("Return"));
                    return true;
                }
                return x::KeysTo(box, QStringLiteral("Return"));  // closes it for the failed test
            });
        });
    steps.start();
    win->MnuFileCareer[0]->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_TRUE(boxHeldTheKeys) << "the box took the keyboard that no program held";
    EXPECT_EQ(inputs.closedOn(), "Return");
}

}  // namespace
