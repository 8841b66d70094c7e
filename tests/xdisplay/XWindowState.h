// What the X server holds about the program's windows, read through a
// connection of the test's own: a window's WM_TRANSIENT_FOR, its place and
// its window manager's frame, and the pointer the screen shows where the
// pointer lies (the XFIXES cursor image).
#pragma once

#include "XDisplay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <gtest/gtest.h>
#include <qguiapplication_platform.h>
#include <map>
#include <set>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace vxtest::x {

// Waits until the X server has carried out every request the toolkit has
// made so far (a round trip on the toolkit's own connection), so that what
// another connection reads next shows them.
inline void ToolkitSynced() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) {
        ADD_FAILURE() << "no X connection of the toolkit";
        return;
    }
    xcb_flush(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The window a window's WM_TRANSIENT_FOR names (0: none).
inline xcb_window_t TransientFor(const QWidget *w) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_window_t owner = 0;
    if (!xcb_connection_has_error(c)) {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
            owner = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        std::free(r);
    } else {
        ADD_FAILURE() << "no X connection to read WM_TRANSIENT_FOR";
    }
    xcb_disconnect(c);
    return owner;
}

// The pointer image the screen shows now, with its hot spot; empty when the
// server has none to give.
struct Pointer {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Pointer &o) const {
        return width == o.width && height == o.height && xhot == o.xhot && yhot == o.yhot && pixels == o.pixels;
    }
    bool empty() const { return pixels.empty(); }
};
inline Pointer ShownPointer() {
    Pointer p;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        ADD_FAILURE() << "no X connection to read the pointer";
        xcb_disconnect(c);
        return p;
    }
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    if (xcb_xfixes_get_cursor_image_reply_t *r =
            xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr)) {
        p.width = r->width;
        p.height = r->height;
        p.xhot = r->xhot;
        p.yhot = r->yhot;
        const uint32_t *px = xcb_xfixes_get_cursor_image_cursor_image(r);
        p.pixels.assign(px, px + xcb_xfixes_get_cursor_image_cursor_image_length(r));
        std::free(r);
    } else {
        ADD_FAILURE() << "the X server gave no pointer image (XFIXES)";
    }
    xcb_disconnect(c);
    return p;
}

// Where a window's top left corner lies on the X server's screen, in the
// screen's pixels.
inline QPoint PlaceOnScreen(const QWidget *w) {
    QPoint at(-100000, -100000);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, xcb_window_t(w->winId()), root, 0, 0), nullptr)) {
            at = QPoint(r->dst_x, r->dst_y);
            std::free(r);
        }
    } else {
        ADD_FAILURE() << "no X connection to read a window's place";
    }
    xcb_disconnect(c);
    return at;
}

// The window the window manager framed a window in (its ancestor that is a
// child of the root window); the window itself when none framed it.
inline xcb_window_t TopAncestor(xcb_connection_t *c, xcb_window_t w) {
    for (;;) {
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r) return w;
        const xcb_window_t parent = r->parent, root = r->root;
        std::free(r);
        if (parent == root || parent == XCB_WINDOW_NONE) return w;
        w = parent;
    }
}

// The length in bytes of a window's property of that name and type, as far
// as the first `longs` 32-bit units go; -1 when the window has none.
inline int PropertyLength(xcb_connection_t *c, xcb_window_t win, const char *name, xcb_atom_t type, uint32_t longs) {
    int length = -1;
    const xcb_atom_t atom = Atom(c, name, true);
    if (atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, win, atom, type, 0, longs), nullptr);
        if (r && r->type != XCB_ATOM_NONE) length = xcb_get_property_value_length(r);
        std::free(r);
    }
    return length;
}

// The shown modal window, once the X server has exposed it.
inline QWidget *ShownModal() {
    QWidget *w = QApplication::activeModalWidget();
    return w && Exposed(w) ? w : nullptr;
}

// The window a running window manager names as its own on the root window
// (_NET_SUPPORTING_WM_CHECK); XCB_NONE where none runs.
inline xcb_window_t WindowManagerWindow() {
    xcb_window_t wm = XCB_NONE;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
        if (xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            if (r->format == 32 && xcb_get_property_value_length(r) == 4)
                wm = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return wm;
}

// Whether a window manager runs on the screen (it names its check window on
// the root window).
inline bool WindowManagerRuns() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool runs = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        runs = PropertyLength(c, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1) == 4;
    }
    xcb_disconnect(c);
    return runs;
}

// Whether the window manager has framed a shown window: it has put the
// window into a frame of its own and said how wide the frame's edges are
// (_NET_FRAME_EXTENTS). Always true with no window manager.
inline bool FramedByWindowManager(const QWidget *w) {
    if (!WindowManagerRuns()) return true;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool framed = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t win = xcb_window_t(w->winId());
        framed = TopAncestor(c, win) != win &&
                 PropertyLength(c, win, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4) == 16;
    }
    xcb_disconnect(c);
    return framed;
}

// Where a window stands on the X server's screen with its frame, in the
// screen's pixels: the window manager's frame window round it, or the window
// itself when none framed it.
inline QRect FrameOnScreen(xcb_window_t w) {
    QRect at(-100000, -100000, 0, 0);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t frame = TopAncestor(c, w);
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
        xcb_translate_coordinates_reply_t *t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, frame, root, 0, 0), nullptr);
        if (g && t) {
            const int border = g->border_width;
            at = QRect(t->dst_x - border, t->dst_y - border, g->width + 2 * border, g->height + 2 * border);
        }
        std::free(g);
        std::free(t);
    } else {
        ADD_FAILURE() << "no X connection to read a window's frame";
    }
    xcb_disconnect(c);
    return at;
}
inline QRect FrameOnScreen(const QWidget *w) { return FrameOnScreen(xcb_window_t(w->winId())); }

// Where the pointer lies on the screen.
inline QPoint PointerPlace() {
    QPoint at(-1, -1);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr)) {
            at = QPoint(r->root_x, r->root_y);
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return at;
}

// Moves the pointer to a point of the screen; returns once it is there
// (xdotool's wait for the move is not asked for a pointer already there:
// it would wait for a move that never comes).
inline void PointAt(QPoint global) {
    if (PointerPlace() == global) return;
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()), QString::number(global.y())});
}

// Moves a window's frame as a user does through a tool: wmctrl's
// _NET_MOVERESIZE_WINDOW request to the window manager.
inline void MoveByWmctrl(xcb_window_t w, QPoint to) {
    Tool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(w), QStringLiteral("-e"),
                                    QStringLiteral("0,%1,%2,-1,-1").arg(to.x()).arg(to.y())});
}

// What the window manager does with the windows it shows, as the X server
// reports it to a connection of the test's own, in order: where each child of
// the root window (a window manager's frame, or a window nothing frames)
// stands when it is mapped and each place it is moved to after that.
class FrameLog {
public:
    FrameLog() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) {
            ADD_FAILURE() << "no X connection to watch the frames";
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        std::free(xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask)));
    }
    ~FrameLog() { xcb_disconnect(c_); }
    FrameLog(const FrameLog &) = delete;
    FrameLog &operator=(const FrameLog &) = delete;

    // The places a window has stood at since it was last mapped, the first
    // where it was mapped (empty while it has not been).
    std::vector<QPoint> placesSinceMapped(xcb_window_t top) {
        read();
        auto it = shown_.find(top);
        return it == shown_.end() ? std::vector<QPoint>() : it->second;
    }

private:
    void read() {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto *n = reinterpret_cast<xcb_create_notify_event_t *>(e);
                if (n->parent == root_) at_[n->window] = QPoint(n->x, n->y);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                auto *n = reinterpret_cast<xcb_configure_notify_event_t *>(e);
                if (n->event != root_) break;
                const QPoint p(n->x, n->y);
                if (at_[n->window] != p && mapped_.count(n->window)) shown_[n->window].push_back(p);
                at_[n->window] = p;
                break;
            }
            case XCB_MAP_NOTIFY: {
                auto *n = reinterpret_cast<xcb_map_notify_event_t *>(e);
                if (n->event != root_) break;
                mapped_.insert(n->window);
                shown_[n->window] = {at_[n->window]};
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                auto *n = reinterpret_cast<xcb_unmap_notify_event_t *>(e);
                if (n->event == root_) mapped_.erase(n->window);
                break;
            }
            default: break;
            }
            std::free(e);
        }
    }

    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
    std::map<xcb_window_t, QPoint> at_;
    std::set<xcb_window_t> mapped_;
    std::map<xcb_window_t, std::vector<QPoint>> shown_;
};

// The window a window manager framed a window in (the window itself where
// none framed it).
inline xcb_window_t TopWindow(xcb_window_t w) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const xcb_window_t top = xcb_connection_has_error(c) ? w : TopAncestor(c, w);
    xcb_disconnect(c);
    return top;
}

// The top window (a frame) the pointer lies over; 0: none.
inline xcb_window_t TopWindowUnderPointer() {
    xcb_window_t top = 0;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr)) {
            top = r->child;
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return top;
}

// A step that drags a window by its title bar, as a user's hand does,
// through the X server (XTEST): puts the pointer on the middle of the
// frame's top edge, just inside the title bar, and once the frame is what
// lies under it there (a window closed just before may still cover it),
// presses the first button, moves the pointer by `by` in a few steps and
// lets go. True once dragged.
inline bool DragTitleBar(xcb_window_t w, QPoint by) {
    const QRect frame = FrameOnScreen(w);
    const QPoint from(frame.center().x(), frame.top() + 8);
    PointAt(from);
    if (TopWindowUnderPointer() != TopWindow(w)) return false;
    Tool(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 4; ++step) PointAt(from + by * step / 4);
    Tool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    return true;
}

// The window that holds the X server's keyboard focus (XCB_NONE: none,
// XCB_INPUT_FOCUS_POINTER_ROOT: the window under the pointer), as the X
// server holds it now.
inline xcb_window_t InputFocus() {
    xcb_window_t focus = XCB_NONE;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        if (xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            focus = r->focus;
            std::free(r);
        }
    } else {
        ADD_FAILURE() << "no X connection to read the keyboard focus";
    }
    xcb_disconnect(c);
    return focus;
}

// Whether the first window (with its frame) stands above the second in the
// stacking order of the screen's top windows.
inline bool StackedAbove(xcb_window_t upper, xcb_window_t lower) {
    bool above = false;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        upper = TopAncestor(c, upper);
        lower = TopAncestor(c, lower);
        if (xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
            // Bottom to top.
            const xcb_window_t *children = xcb_query_tree_children(r);
            int upperAt = -1, lowerAt = -1;
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i) {
                if (children[i] == upper) upperAt = i;
                if (children[i] == lower) lowerAt = i;
            }
            above = upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
            std::free(r);
        }
    } else {
        ADD_FAILURE() << "no X connection to read the stacking order";
    }
    xcb_disconnect(c);
    return above;
}

// A window of another program on the same display: an X client of its own
// with one window, which the user works in while the program runs. Mapped
// last, it stands above the windows mapped before it.
class OtherProgram {
public:
    OtherProgram() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) {
            ADD_FAILURE() << "no X connection for the other program";
            return;
        }
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        // Told of each key press the X server delivers to it.
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "Other program";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(sizeof name - 1), name);
        xcb_map_window(c_, window_);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // carried out
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    xcb_window_t window() const { return window_; }

    // The key presses the X server has delivered to the window so far.
    int keysTaken() {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c_)) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS) ++keys_;
            std::free(e);
        }
        return keys_;
    }

    // Whether a window manager that runs has taken the window (framed it and
    // given it its state); true with none.
    bool managed() const {
        return !WindowManagerRuns() || PropertyLength(c_, window_, "WM_STATE", XCB_ATOM_ANY, 2) >= 4;
    }

    // Takes the keyboard, as a click into it does: under a window manager
    // through it (which raises the window as well), else straight from the
    // X server. True once the X server gives it the focus.
    bool takeKeyboard() {
        if (InputFocus() == window_) return true;
        const QString id = QString::number(window_);
        if (WindowManagerRuns())
            Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        else
            Tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        return InputFocus() == window_;
    }

private:
    xcb_connection_t *c_;
    xcb_window_t window_ = 0;
    int keys_ = 0;
};

// Returns once a window manager that runs has handled every request and
// message the X server carried out before the call (at once with none).
inline void WindowManagerCaughtUp() {
    if (!WindowManagerRuns()) return;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) ADD_FAILURE() << "no X connection to follow the window manager";
    else if (!WindowManagerAnswers(c)) ADD_FAILURE() << "the window manager did not answer within the hang limit";
    xcb_disconnect(c);
}

}  // namespace vxtest::x
