#include "AskingWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace vx::platform {

namespace {
QPointer<QWidget> &mainWindow() {
    static QPointer<QWidget> w;
    return w;
}

QWidget *Shown(QWidget *w) {
    if (!w) return nullptr;
    w = w->window();
    return w->isVisible() && !w->isMinimized() ? w : nullptr;
}

// Whether the X server's keyboard focus is on the window (false off X11).
bool HoldsXFocus(QWidget *w) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || !w->windowHandle()) return false;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool holds = r && r->focus == xcb_window_t(w->winId());
    std::free(r);
    return holds;
}
}  // namespace

void SetMainWindow(QWidget *window) { mainWindow() = window; }

QWidget *AskingWindow() {
    QWidget *const candidates[] = {QApplication::activeModalWidget(), QApplication::activeWindow(),
                                   mainWindow().data()};
    for (QWidget *w : candidates)
        if (QWidget *shown = Shown(w)) return shown;
    // The user has iconified the program: the window asking comes back, so
    // that the question comes up in sight over it (a window manager keeps a
    // window's transients iconified with it).
    for (QWidget *w : candidates) {
        if (!w || !w->window()->isVisible()) continue;
        w = w->window();
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        return w;
    }
    return nullptr;
}

void StandOver(QWidget *window, QWidget *owner) {
    if (!window || !owner) return;
    owner = owner->window();
    if (owner == window->window()) return;
    // The window system's window of each: the box's is made now, ahead of
    // its show, so that the show announces the owner.
    window->winId();
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = owner->windowHandle();
    if (handle && ownerHandle) handle->setTransientParent(ownerHandle);
}

void GiveKeyboardBack(QWidget *owner) {
    owner = Shown(owner);
    if (!owner || Shown(QApplication::activeWindow())) return;
    // A modal window still shown that blocks the owner keeps the keyboard.
    if (QWidget *modal = Shown(QApplication::activeModalWidget()); modal && modal != owner) return;
    // Asked of the window system (a window manager, else the X server); the
    // toolkit makes the owner active when the focus comes to it.
    owner->activateWindow();
    // The focus was on the owner already: no focus change comes, and the
    // toolkit is told here what the X server holds.
    if (HoldsXFocus(owner)) QApplication::setActiveWindow(owner);
}

NormalPointer::NormalPointer() {
    if (!QApplication::overrideCursor()) return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    pushed_ = true;
}

NormalPointer::~NormalPointer() {
    // The operation may have dropped its hourglass meanwhile, with ours.
    if (pushed_ && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace vx::platform
