#include "core/CommandGuard.h"

#include "platform/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <vector>

namespace vx {

namespace {

int g_depth = 0;
std::vector<QPointer<QWidget>> g_heldWindows;
QPointer<QWidget> g_mainWindow;
CommandGuard::MainWindowHooks g_hooks;

// An Exit asked for during a command: none, waiting for the running step,
// or going on (the user agreed; the command unwinds and the window closes).
enum class PendingExit { None, Waits, GoesOn };
PendingExit g_exit = PendingExit::None;

QWidget *MainWindow() { return g_mainWindow.data(); }

void HoldCommands(bool held) {
    if (g_mainWindow && g_hooks.holdCommands) g_hooks.holdCommands(held);
}

void ShowExitWaits(bool waits) {
    if (g_mainWindow && g_hooks.showExitWaits) g_hooks.showExitWaits(waits);
}

bool IsHeldWindow(const QWidget *top) {
    for (const QPointer<QWidget> &held : g_heldWindows)
        if (held == top) return true;
    return false;
}

// The Exit that waited acts now, before the command opens a further window
// for the user: it asks what Exit asks. Returns true when the user goes on
// with the exit: the command then opens no further window, and the main
// window closes once the last guard has ended. No keeps the program and
// drops the exit.
bool ExitActs() {
    g_exit = PendingExit::None;
    ShowExitWaits(false);
    if (g_mainWindow && g_hooks.askBeforeExit && !g_hooks.askBeforeExit()) return false;
    g_exit = PendingExit::GoesOn;
    return true;
}

// Asked before the program opens a dialog or a file dialog for the user.
bool ExitLetsWindowOpen() {
    switch (g_exit) {
    case PendingExit::None: return true;
    case PendingExit::GoesOn: return false;
    case PendingExit::Waits: return !ExitActs();
    }
    return true;
}

bool IsHeld(QObject *o) {
    auto *w = qobject_cast<QWidget *>(o);
    // A shortcut of the window stands for the window.
    if (!w) w = o ? qobject_cast<QWidget *>(o->parent()) : nullptr;
    if (!w) return false;
    return IsHeldWindow(w->window());
}

// Eats user input to the windows whose step is running: mouse, keys, the
// window's shortcuts, input-method text, touch and tablet, drops, and the
// close the window system asks for (the close box, Alt+F4). The program's
// own close of such a window (its step ends by accepting the dialog) is not
// user input and goes through.
class HeldWindowInput : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            if (!IsHeld(o)) return false;
            // Claimed for the focused control, so that no shortcut of the
            // window (its Escape, its menu keys) acts on the key; the key
            // press that follows is eaten below.
            e->accept();
            return true;
        case QEvent::Close:
            if (!e->spontaneous() || !IsHeld(o)) return false;
            e->ignore();  // the close stays refused
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (!IsHeld(o)) return false;
            e->ignore();
            return true;
        default: return false;
        }
    }
};

HeldWindowInput *InputFilter() {
    static HeldWindowInput *filter = [] {
        auto *f = new HeldWindowInput;
        qApp->installEventFilter(f);
        return f;
    }();
    return filter;
}

}  // namespace

CommandGuard::CommandGuard(QWidget *window) : window_(window ? window->window() : nullptr) {
    if (g_depth++ == 0)
        HoldCommands(true);
    if (window_ && window_ != MainWindow()) {
        InputFilter();
        g_heldWindows.push_back(window_);
    }
}

CommandGuard::~CommandGuard() {
    if (window_ && window_ != MainWindow()) {
        for (auto it = g_heldWindows.rbegin(); it != g_heldWindows.rend(); ++it)
            if (*it == window_) {
                g_heldWindows.erase(std::next(it).base());
                break;
            }
    }
    if (--g_depth > 0) return;
    g_heldWindows.clear();
    QWidget *m = MainWindow();
    const PendingExit exit = g_exit;
    g_exit = PendingExit::None;
    if (!m) return;
    HoldCommands(false);
    if (exit == PendingExit::Waits) ShowExitWaits(false);
    if (exit != PendingExit::None)
        // After the command's handler has returned, as if Exit came now; an
        // exit the user already agreed to asks nothing again unless the
        // command has marked the image edited since.
        QTimer::singleShot(0, m, [m] { m->close(); });
}

bool CommandGuard::Busy() { return g_depth > 0; }

void CommandGuard::PutOffExit() {
    if (g_exit != PendingExit::None) return;
    g_exit = PendingExit::Waits;
    ShowExitWaits(true);
}

void CommandGuard::SetMainWindow(QWidget *window, MainWindowHooks hooks) {
    g_mainWindow = window;
    g_hooks = window ? std::move(hooks) : MainWindowHooks{};
    platform::SetOpenGate(window ? platform::OpenGate(ExitLetsWindowOpen) : platform::OpenGate());
}

QAction *AddGuardedItem(QMenu *menu, const QString &caption, const QKeySequence &key, QWidget *window,
                        std::function<void()> command, std::function<bool()> refused) {
    QAction *a = menu->addAction(caption);
    if (!key.isEmpty()) a->setShortcut(key);
    QPointer<QWidget> guarded(window);
    QObject::connect(a, &QAction::triggered, a,
                     [guarded, command = std::move(command), refused = std::move(refused)] {
                         if (refused && refused()) return;
                         CommandGuard guard(guarded.data());
                         command();
                     });
    return a;
}

}  // namespace vx
