#include "AskingWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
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

// Where the X server's keyboard focus lies. The toolkit knows only its own
// active window, not whether another program holds the focus or none does,
// so these questions go to the X server (round trips on the toolkit's own
// connection, which also carry out every request it has queued, such as the
// unmap of a window just hidden).
struct KeyboardFocus {
    enum Kind {
        Nowhere,       // no focus: keys reach no window
        UnderPointer,  // PointerRoot or the root window: keys go to the window under the pointer
        OnWindow,      // keys go to `window`
    } kind;
    WId window = 0;  // the focus as the X server names it (None, PointerRoot, a window)
};

#if VX_X11
// Whether a window is, or lies within, a top-level window that a window
// manager manages (it has set WM_STATE on it), from the window up to the
// root window.
bool InManagedClient(xcb_connection_t *c, xcb_window_t w) {
    static const xcb_atom_t state = Atom(c, "WM_STATE");
    const xcb_window_t root = Root(c);
    for (int depth = 0; w && w != root && depth < 64; ++depth) {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        const bool managed = p && p->type != XCB_ATOM_NONE;
        std::free(p);
        if (managed) return true;
        xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        w = t ? t->parent : XCB_NONE;
        std::free(t);
    }
    return false;
}
#endif

// Nothing off X11.
std::optional<KeyboardFocus> XFocus() {
#if VX_X11
    xcb_connection_t *c = XConnection();
    if (!c) return std::nullopt;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r) return std::nullopt;
    const xcb_window_t focus = r->focus;
    std::free(r);
    if (focus == XCB_NONE) return KeyboardFocus{KeyboardFocus::Nowhere, focus};
    if (focus == XCB_INPUT_FOCUS_POINTER_ROOT) return KeyboardFocus{KeyboardFocus::UnderPointer, focus};
    // Under a window manager, a focus that lies in no window it manages
    // (none of the window and the windows round it is a managed client's,
    // which carries WM_STATE) is the window manager's own: its check window,
    // where openbox holds the focus while no window has it, or the frame of
    // a window just closed. Keys then reach no program.
    if (WindowManagerWindow(c) && !QWidget::find(WId(focus)) && !InManagedClient(c, focus))
        return KeyboardFocus{KeyboardFocus::Nowhere, focus};
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen))
        if (focus == screen.data->root) return KeyboardFocus{KeyboardFocus::UnderPointer, focus};
    return KeyboardFocus{KeyboardFocus::OnWindow, WId(focus)};
#else
    return std::nullopt;
#endif
}

// What the pointer lies over, as the X server stacks the windows of every
// program (another program's window may cover the program's where the
// pointer is): the window under it, followed down from the root window
// through frames and other programs' windows until one of the program's own
// comes, or none. With no window manager any window that is not the
// program's is another program's; under one, only a window within a client
// it manages is (its frames and its own windows are no program's).
enum class Under { Program, OtherWindow, Nothing };
Under PointerOver() {
#if VX_X11
    xcb_connection_t *c = XConnection();
    if (!c) return Under::Nothing;
    const bool managing = WindowManagerWindow(c) != 0;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        xcb_window_t under = screen.data->root, last = XCB_NONE;
        for (;;) {
            xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, under), nullptr);
            if (!r) break;
            const bool here = r->same_screen;
            under = r->child;
            std::free(r);
            if (!here) break;  // on another screen
            if (under == XCB_NONE) {
                if (last == XCB_NONE) return Under::Nothing;  // the root window
                return !managing || InManagedClient(c, last) ? Under::OtherWindow : Under::Nothing;
            }
            if (QWidget *w = QWidget::find(WId(under)))
                return w->window()->isVisible() ? Under::Program : Under::OtherWindow;
            last = under;
        }
    }
#endif
    return Under::Nothing;
}

// Whether a window manager runs on the screen.
bool WindowManagerRuns() {
#if VX_X11
    xcb_connection_t *c = XConnection();
    return c && WindowManagerWindow(c) != 0;
#else
    return false;
#endif
}

// Whether the X server gives the keys to another program: its focus lies on
// another program's window, or follows the pointer and the pointer lies over
// another program's window. Not off X11, where the program cannot tell.
bool KeysGoToAnotherProgram(const std::optional<KeyboardFocus> &focus) {
    if (!focus) return false;
    switch (focus->kind) {
    case KeyboardFocus::Nowhere: return false;
    case KeyboardFocus::UnderPointer: return PointerOver() == Under::OtherWindow;
    case KeyboardFocus::OnWindow: return QWidget::find(focus->window) == nullptr;
    }
    return false;
}

// A modal window shown while another program holds the keyboard: it comes up
// without taking the keyboard, and takes it as any window of the program
// does once the user comes back (a window manager gives it the focus with
// the window it stands over, the toolkit hands a blocked window's focus on
// to it; with none, the keys follow the pointer onto it).
//
// The toolkit asks the window system to activate every modal window it
// shows, also one shown without activating. So the window takes no focus
// until it has been shown: a window manager refuses the request and marks
// the window as demanding attention (_NET_WM_STATE_DEMANDS_ATTENTION) in its
// place; with none, where the toolkit gives the focus to the window straight
// from the X server, the focus goes back to where it was.
class QuietShow : public QObject {
public:
    QuietShow(QDialog *window, const KeyboardFocus &before) : window_(window), before_(before) {
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->winId();
        handle_ = window_->windowHandle();
        if (!handle_) return;
        handle_->setFlag(Qt::WindowDoesNotAcceptFocus);
        handle_->installEventFilter(this);
    }
    ~QuietShow() override {
        if (window_) window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (handle_) handle_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
    QuietShow(const QuietShow &) = delete;
    QuietShow &operator=(const QuietShow &) = delete;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == handle_ && e->type() == QEvent::Expose && handle_->isExposed()) {
            // Mapped (by a window manager that runs, once it has taken the
            // window): the toolkit has asked for the activation by now, and
            // a window manager reads what follows after that request.
            handle_->removeEventFilter(this);
            GiveFocusBack();
            handle_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        }
        return false;
    }

private:
    void GiveFocusBack() {
#if VX_X11
        const std::optional<KeyboardFocus> now = XFocus();
        xcb_connection_t *c = XConnection();
        if (!c || !now || now->kind != KeyboardFocus::OnWindow || now->window != window_->winId()) return;
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(before_.window), XCB_CURRENT_TIME);
        xcb_flush(c);
#endif
    }

    QPointer<QDialog> window_;
    QPointer<QWindow> handle_;
    KeyboardFocus before_;
};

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
    const std::optional<KeyboardFocus> focus = XFocus();
    if (!focus) {
        // Off X11 the program cannot tell where the keyboard is: where none
        // of its windows is active it asks, and the window system decides (a
        // Wayland compositor gives no program the keyboard of another).
        if (!Shown(QApplication::activeWindow())) taker->activateWindow();
        return;
    }
    switch (focus->kind) {
    case KeyboardFocus::Nowhere: break;
    case KeyboardFocus::UnderPointer:
        // With no window manager the X server gives the keys to the window
        // under the pointer: where that is another program's, the user works
        // there.
        // Under a window manager that left the focus so (a window of the
        // program just gone), keys reach another program only where the
        // pointer lies over one.
        switch (PointerOver()) {
        case Under::Program: break;
        case Under::OtherWindow: return;
        case Under::Nothing:
            if (!WindowManagerRuns()) return;
            break;
        }
        break;
    case KeyboardFocus::OnWindow: {
        if (focus->window == taker->winId()) {
            // The focus is there already and no focus change comes: the
            // toolkit is told what the X server holds.
            if (QApplication::activeWindow() != taker) QApplication::setActiveWindow(taker);
            return;
        }
        QWidget *holder = QWidget::find(focus->window);
        if (!holder) return;  // another program's window: the user works there
        // A shown window of the program that no modal window blocks keeps it.
        if (Shown(holder) && !modal) return;
        break;
    }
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
    // A window the program raises by itself while the user works in another
    // program (a long operation's message at its end) waits for the user.
    std::unique_ptr<QuietShow> quiet;
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating) && !Shown(QApplication::activeWindow())) {
        const std::optional<KeyboardFocus> focus = XFocus();
        if (KeysGoToAnotherProgram(focus)) quiet = std::make_unique<QuietShow>(window, *focus);
    }
    const int result = window->exec();
    quiet.reset();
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
