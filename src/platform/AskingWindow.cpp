#include "AskingWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "X11.h"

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

// Where the X server's keyboard focus lies: the window that holds it, or 0
// where keys reach no window that took the focus (no focus, PointerRoot, the
// root window); nothing off X11. The toolkit knows only its own active
// window, not whether another program holds the focus or none does, so this
// one question goes to the X server (a round trip on the toolkit's own
// connection, which also carries out every request it has queued, such as
// the unmap of a window just hidden).
std::optional<WId> XFocus() {
#if VX_X11
    xcb_connection_t *c = XConnection();
    if (!c) return std::nullopt;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r) return std::nullopt;
    const xcb_window_t focus = r->focus;
    std::free(r);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) return 0;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen))
        if (focus == screen.data->root) return 0;
    return WId(focus);
#else
    return std::nullopt;
#endif
}

// Makes a window not yet shown transient for its owner's window.
void StandOver(QWidget *window, QWidget *owner) {
    // The window system's window of each: the window's is made now, ahead of
    // its show, so that the show announces the owner.
    window->winId();
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = owner->windowHandle();
    if (handle && ownerHandle) handle->setTransientParent(ownerHandle);
}

// After a modal window has closed: see ExecModal.
void GiveKeyboardBack(QWidget *owner) {
    owner = Shown(owner);
    if (!owner) return;
    // A modal window still shown blocks the owner: it is the one that takes
    // the keyboard.
    QWidget *const modal = Shown(QApplication::activeModalWidget());
    QWidget *const taker = modal ? modal : owner;
    const std::optional<WId> focus = XFocus();
    if (!focus) {
        // Off X11 the program cannot tell where the keyboard is: where none
        // of its windows is active it asks, and the window system decides (a
        // Wayland compositor gives no program the keyboard of another).
        if (!Shown(QApplication::activeWindow())) taker->activateWindow();
        return;
    }
    if (*focus == taker->winId()) {
        // The focus is there already and no focus change comes: the toolkit
        // is told what the X server holds.
        if (QApplication::activeWindow() != taker) QApplication::setActiveWindow(taker);
        return;
    }
    if (*focus) {
        QWidget *holder = QWidget::find(*focus);
        if (!holder) return;  // another program's window: the user works there
        // A shown window of the program that no modal window blocks keeps it.
        if (Shown(holder) && !modal) return;
    }
    // Asked of the window system (a window manager, else the X server); the
    // toolkit makes the window active when the focus comes to it.
    taker->activateWindow();
}
}  // namespace

void SetMainWindow(QWidget *window) { mainWindow() = window; }

QWidget *AskingWindow() {
    QWidget *const candidates[] = {QApplication::activeModalWidget(), QApplication::activeWindow(),
                                   mainWindow().data()};
    for (QWidget *w : candidates)
        if (QWidget *shown = Shown(w)) return shown;
    for (QWidget *w : candidates)
        if (w && w->window()->isVisible()) return w->window();
    return nullptr;
}

int ExecModal(QDialog *window) {
    QPointer<QWidget> owner = window->parentWidget() ? window->parentWidget()->window() : AskingWindow();
    if (owner && owner->isVisible() && owner->isMinimized()) {
        // The user has iconified the program: the owner comes back, so that
        // the window comes up in sight over it (a window manager keeps a
        // window's transients iconified with it).
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    }
    if (owner && !window->parentWidget() && owner != window) StandOver(window, owner);
    const int result = window->exec();
    GiveKeyboardBack(owner);
    return result;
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
