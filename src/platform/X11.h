// Whether the program may speak to the X server itself: only where the
// toolkit runs on xcb, and where libxcb was found at build time. The few
// questions asked there (who holds the keyboard, how large a frame is) have
// no answer in the toolkit's own API.
#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && defined(VX_HAVE_XCB)
#define VX_X11 1
#include <cstdlib>
#include <cstring>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace vx::platform {

// The atom of a name on a connection (XCB_ATOM_NONE when none comes).
inline xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

}  // namespace vx::platform
#else
#define VX_X11 0
#endif
