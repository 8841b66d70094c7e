// Whether the program may speak to the X server itself: only where the
// toolkit runs on xcb, and where libxcb was found at build time. The few
// questions asked there (who holds the keyboard, how large a frame is) have
// no answer in the toolkit's own API.
#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && defined(VX_HAVE_XCB)
#define VX_X11 1
#include <cstdlib>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
#else
#define VX_X11 0
#endif
