// Whether the program may speak to the X server itself: only where the
// toolkit runs on xcb, and where libxcb was found at build time. The few
// questions asked there (who holds the keyboard, how large a frame is) have
// no answer in the toolkit's own API.
#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && defined(VX_HAVE_XCB)
#define VX_X11 1
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace vx::platform {

// The toolkit's own connection to the X server; none where the toolkit runs
// on another platform (offscreen, Wayland) or has not started.
inline xcb_connection_t *XConnection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

inline xcb_window_t Root(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The window a running window manager names as its own on the root window
// (_NET_SUPPORTING_WM_CHECK, which names itself the same way while it
// exists); 0 where none runs, also where one that has gone left the name
// behind. A window manager may hold the keyboard focus there itself while
// no window has it (openbox does).
inline xcb_window_t WindowManagerWindow(xcb_connection_t *c) {
    static const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    auto named = [c](xcb_window_t on) {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t w = 0;
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
            w = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        std::free(r);
        return w;
    };
    const xcb_window_t wm = named(Root(c));
    return wm && named(wm) == wm ? wm : 0;
}

}  // namespace vx::platform
#else
#define VX_X11 0
#endif
