// The waits of a window's show for the window manager's frame, with no
// window manager running but the list of one that has gone: a window
// manager killed leaves its _NET_SUPPORTED list on the root window, naming
// the frame request nobody will answer (as fluxbox names it and never
// answers). What is checked is what the program does, counted by it: the
// shows that waited and the waits no answer ended, never a time.
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "platform/Placement.h"

#include <QDialog>
#include <array>

using namespace vx;
namespace x = vxtest::x;

namespace {

// Writes a property on a window through a connection of the test's own (or
// deletes it: no values), carried out by the X server once this returns.
void SetProperty(xcb_window_t w, const char *name, xcb_atom_t type, const std::vector<uint32_t> &values) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        ADD_FAILURE() << "no X connection to write " << name;
        xcb_disconnect(c);
        return;
    }
    const xcb_atom_t atom = x::Atom(c, name);
    const xcb_void_cookie_t done =
        values.empty() ? xcb_delete_property_checked(c, w, atom)
                       : xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, atom, type, 32,
                                                     uint32_t(values.size()), values.data());
    xcb_generic_error_t *error = xcb_request_check(c, done);
    EXPECT_EQ(error, nullptr) << name << " written";
    std::free(error);
    xcb_disconnect(c);
}

xcb_window_t Root() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_connection_has_error(c) ? 0 : xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_disconnect(c);
    return root;
}

class XFrameWaits : public ::testing::Test {
protected:
    void SetUp() override {
        if (x::WindowManagerRuns()) GTEST_SKIP() << "runs with no window manager";
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c));
        const xcb_atom_t request = x::Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        xcb_disconnect(c);
        SetProperty(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM, {request});
    }
    void TearDown() override {
        if (!x::WindowManagerRuns()) SetProperty(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM, {});
    }
};

// Three windows, each placed before its window-system window is made (so
// that its frame is asked for) and then shown. The first is answered, as a
// window manager that draws no frame answers: a frame of no width, which the
// show takes without a wait. The second is answered by nobody: its show waits
// once, and the wait ends unanswered. The third is not waited for.
TEST_F(XFrameWaits, AZeroFrameIsAnAnswerAndNoAnswerIsAwaitedTwice) {
    const platform::FrameWaits before = platform::FrameWaitsSoFar();
    std::array<QDialog, 3> windows;
    auto show = [](QDialog &w, bool answered) {
        w.setFixedSize(240, 120);
        platform::PlaceOnFirstShow(&w);
        w.winId();
        if (answered) SetProperty(xcb_window_t(w.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {0, 0, 0, 0});
        w.show();
    };
    show(windows[0], true);
    platform::FrameWaits now = platform::FrameWaitsSoFar();
    EXPECT_EQ(now.waited, before.waited) << "no wait where a frame of no width was told";
    show(windows[1], false);
    now = platform::FrameWaitsSoFar();
    EXPECT_EQ(now.waited, before.waited + 1) << "a wait where the answer had not come";
    EXPECT_EQ(now.unanswered, before.unanswered + 1) << "the wait ended with no answer";
    show(windows[2], false);
    now = platform::FrameWaitsSoFar();
    EXPECT_EQ(now.waited, before.waited + 1) << "no second wait on a window manager that did not answer";
    for (QDialog &w : windows) w.hide();
}

}  // namespace
