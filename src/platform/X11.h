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
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace vx::platform {

// The toolkit's own connection to the X server; none where the toolkit runs
// on another platform (offscreen, Wayland) or has not started.
inline xcb_connection_t *XConnection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace vx::platform
#else
#define VX_X11 0
#endif
