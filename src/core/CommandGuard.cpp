#include "core/CommandGuard.h"

#include "core/Main.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <vector>

namespace vx {

namespace {

int g_depth = 0;
bool g_closePending = false;
std::vector<QPointer<QWidget>> g_heldWindows;

// Eats user input to the windows whose step is running.
class HeldWindowInput : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) return false;
        QWidget *top = w->window();
        for (const QPointer<QWidget> &held : g_heldWindows)
            if (held == top) {
                e->ignore();  // a close stays refused
                return true;
            }
        return false;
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
        if (Main *m = MainWin()) m->SetCommandsHeld(true);
    if (window_ && window_ != MainWin()) {
        InputFilter();
        g_heldWindows.push_back(window_);
    }
}

CommandGuard::~CommandGuard() {
    if (window_ && window_ != MainWin()) {
        for (auto it = g_heldWindows.rbegin(); it != g_heldWindows.rend(); ++it)
            if (*it == window_) {
                g_heldWindows.erase(std::next(it).base());
                break;
            }
    }
    if (--g_depth > 0) return;
    g_heldWindows.clear();
    Main *m = MainWin();
    if (!m) {
        g_closePending = false;
        return;
    }
    m->SetCommandsHeld(false);
    if (g_closePending) {
        g_closePending = false;
        // After the command's handler has returned, as if Exit came now.
        QTimer::singleShot(0, m, [m] { m->close(); });
    }
}

bool CommandGuard::Busy() { return g_depth > 0; }

void CommandGuard::CloseWhenDone() { g_closePending = true; }

}  // namespace vx
