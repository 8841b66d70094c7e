// A question raised while the window that asks is iconified, under a window
// manager (openbox): the user has iconified the main window as the window
// system does (the WM_CHANGE_STATE request to the window manager). The
// question must still come up on the screen, over a shown window: standing
// over an iconified one would keep it out of sight along with it. Run only
// under a
// window manager (ctest runs this suite under openbox).
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

// The ICCCM state the window manager gives a window it manages
// (XCB_ICCCM_WM_STATE_NORMAL = 1, ICONIC = 3); 0 while it manages none.
uint32_t WmState(xcb_window_t w) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    uint32_t state = 0;
    if (!xcb_connection_has_error(c)) {
        const xcb_atom_t wmState = x::Atom(c, "WM_STATE", true);
        if (wmState != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, wmState, wmState, 0, 2), nullptr);
            if (r && xcb_get_property_value_length(r) >= 4) state = *static_cast<const uint32_t *>(xcb_get_property_value(r));
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return state;
}

class XUnderWindowManager : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (!x::WindowManagerRuns()) GTEST_SKIP() << "runs under a window manager only";
        platform::msgBoxScript().active = false;  // real message boxes
    }
};

TEST_F(XUnderWindowManager, AQuestionRaisedWhileTheAskingWindowIsIconifiedComesUpOnTheScreen) {
    win->show();
    bool iconifySent = false;
    x::Steps before;
    before.then("the main window is managed", [&] { return x::Exposed(win.get()) && WmState(win->winId()) == 1; })
        .then("the main window is iconified", [&] {
            // As a window system's iconify: the request the window manager
            // acts on, sent here by xdotool.
            if (!iconifySent)
                x::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(win->winId())});
            iconifySent = true;
            return win->isMinimized() && WmState(win->winId()) == 3;
        });
    before.start();
    while (!before.done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    QPointer<QMessageBox> box;
    uint32_t boxState = 0, ownerState = 0;
    xcb_window_t owner = 0;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the window manager has taken the question", [&] {
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return false;
            boxState = WmState(box->winId());
            if (boxState == 0) return false;
            owner = x::TransientFor(box);
            if (owner) ownerState = WmState(owner);
            inputs.watch(box);
            return true;
        })
        .then("the question is in sight", [&] {
            // One taken out of sight fails the test; it is brought back so
            // that the test can end as a user would end it.
            if (boxState != 1 && !x::Exposed(box))
                x::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(box->winId())});
            return x::Exposed(box);
        })
        .then("Escape", [&] {
            return inputs.closes(box, "Escape", Qt::Key_Escape,
                                 [&] { return x::KeysTo(box, QStringLiteral("Escape")); });
        });
    steps.start();
    platform::MsgBox(QStringLiteral("Failed to saving the data in the file."), platform::Buttons::Ok,
                     platform::Icon::Information, QStringLiteral("ERROR!"));
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "Escape") << "the question closed on Escape";
    EXPECT_EQ(boxState, 1u) << "the question came up in the normal state, not iconified";
    ASSERT_NE(owner, 0u) << "it stands over a window of the program";
    EXPECT_EQ(ownerState, 1u) << "it stands over a shown window, not an iconified one";
}

}  // namespace
