#include "core/CommandGuard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <vector>

namespace vx {

namespace {

int g_depth = 0;
bool g_closePending = false;
std::vector<QPointer<QWidget>> g_heldWindows;
QPointer<QWidget> g_mainWindow;
std::function<void(bool)> g_holdCommands;

QWidget *MainWindow() { return g_mainWindow.data(); }

void HoldCommands(bool held) {
    if (g_mainWindow && g_holdCommands) g_holdCommands(held);
}

bool IsHeld(QObject *o) {
    auto *w = qobject_cast<QWidget *>(o);
    // A shortcut of the window stands for the window.
    if (!w) w = o ? qobject_cast<QWidget *>(o->parent()) : nullptr;
    if (!w) return false;
    QWidget *top = w->window();
    for (const QPointer<QWidget> &held : g_heldWindows)
        if (held == top) return true;
    return false;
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
    if (!m) {
        g_closePending = false;
        return;
    }
    HoldCommands(false);
    if (g_closePending) {
        g_closePending = false;
        // After the command's handler has returned, as if Exit came now.
        QTimer::singleShot(0, m, [m] { m->close(); });
    }
}

bool CommandGuard::Busy() { return g_depth > 0; }

void CommandGuard::CloseWhenDone() { g_closePending = true; }

void CommandGuard::SetMainWindow(QWidget *window, std::function<void(bool held)> holdCommands) {
    g_mainWindow = window;
    g_holdCommands = window ? std::move(holdCommands) : nullptr;
}

}  // namespace vx
