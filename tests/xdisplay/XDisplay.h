// Tests on a real X display. The test program starts an X server of its own
// (Xvfb, on a display number it picks free) before the toolkit starts, and
// runs on the xcb platform. Keys and clicks go through the X server as a
// user's do (xdotool, by the XTEST extension): to the window that has the X
// focus, or to an open popup, which holds the keyboard. What a window shows
// is read back from the X server's screen, not drawn again by the toolkit.
//
// A test runs its steps (Steps) from whichever event loop the program runs,
// a dialog's modal loop or a command's wait, while the program's own command
// runs as it does for a user. Each step waits for what the program does or
// shows; none waits for a time. The whole run is bounded by the hang limit,
// and a hang names the step that never came.
//
// A key pressed while a guarded step runs (Exit, say): see KeysTo.
#pragma once

#include "Hang.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <condition_variable>
#include <map>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace vxtest::x {

// Ends a child process of this test program and waits until it has gone.
inline void EndChild(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// The atom of a name on a connection (XCB_ATOM_NONE when it cannot be made,
// or, asked only if it exists, when no client has made it yet).
inline xcb_atom_t Atom(xcb_connection_t *c, const char *name, bool onlyIfExists = false) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// An Xvfb of this test program, on the first free display number (the
// server picks it and reports it); it ends with the program, also when the
// program is killed or aborts.
class XServer {
public:
    // screen: the screen's size and depth as Xvfb takes it ("1280x1024x24").
    explicit XServer(const std::string &screen = "1280x1024x24") {
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe for the X server";
            return;
        }
        pid_ = fork();
        if (pid_ < 0) {
            error_ = "cannot start the X server";
            return;
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, kHangSeconds * 1000) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, std::size_t(n));
        }
        close(fds[0]);
        const std::size_t end = number.find('\n');
        if (end == std::string::npos || end == 0) {
            error_ = "Xvfb reported no display (it is installed by scripts/setup.sh)";
            return;
        }
        display_ = ":" + number.substr(0, end);
    }
    ~XServer() { EndChild(pid_); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string &display() const { return display_; }
    const std::string &error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_, error_;
};

// A window manager on a display of this test program (openbox, say), started
// once the X server takes connections; ready once it manages the screen: it
// owns the screen's WM_S0 selection and names its check window on the root
// window. It ends with the program.
class WindowManager {
public:
    WindowManager(const std::string &display, const std::string &program) {
        pid_ = fork();
        if (pid_ < 0) {
            error_ = "cannot start the window manager";
            return;
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("DISPLAY", display.c_str(), 1);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execlp(program.c_str(), program.c_str(), "--sm-disable", static_cast<char *>(nullptr));
            _exit(127);
        }
        xcb_connection_t *c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            error_ = "no X connection to see the window manager start";
            return;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Told of each change of the root window's properties and of the
        // selection's new owner (the MANAGER message goes to the root).
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const xcb_atom_t selection = Atom(c, "WM_S0"), check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
        auto managed = [&] {
            xcb_get_selection_owner_reply_t *o =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
            const bool owned = o && o->owner != XCB_WINDOW_NONE;
            std::free(o);
            xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            const bool named = r && xcb_get_property_value_length(r) == 4;
            std::free(r);
            return owned && named;
        };
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        while (!(ready_ = managed())) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                error_ = program + " ended before it managed the screen (it is installed by scripts/setup.sh)";
                break;
            }
            if (poll(&p, 1, kHangSeconds * 1000) <= 0) {
                error_ = program + " did not manage the screen within the hang limit";
                break;
            }
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) std::free(e);
        }
        xcb_disconnect(c);
    }
    ~WindowManager() { EndChild(pid_); }
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool ok() const { return ready_; }
    const std::string &error() const { return error_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string error_;
};

// Runs an X tool to its end; a failure of the tool fails the test.
inline bool Tool(const QString &program, const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(kHangSeconds * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << " failed";
        return false;
    }
    return true;
}

// Presses keys one after another as xdotool names them ("Escape", "ctrl+q",
// "alt+f a").
inline void Key(const QString &keys) {
    Tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' ')));
}

// Types text key by key.
inline void Type(const QString &text) {
    Tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), text});
}

// Moves the pointer to a point of the screen and clicks there (twice for a
// double click).
inline void ClickAt(QPoint global, int clicks = 1) {
    Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                                     QString::number(global.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                                     QString::number(clicks), QStringLiteral("1")});
}

// Clicks the middle of a control.
inline void Click(QWidget *w) { ClickAt(w->mapToGlobal(w->rect().center())); }

// Whether a window is shown and the X server has exposed it.
inline bool Exposed(QWidget *w) {
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// Whether the X server's keyboard focus lies on a window, as it holds it now.
inline bool HoldsXFocus(const QWidget *w) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool holds = false;
    if (!xcb_connection_has_error(c)) {
        if (xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
            holds = r->focus == xcb_window_t(w->winId());
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return holds;
}

// Gives a shown window the X focus, as a window manager gives it to a window
// the user clicks; true once the X server holds it there and the toolkit has
// it as the active window (the toolkit may still count a window active for a
// moment after the focus has left it). Call again until it is true.
inline bool FocusWindow(QWidget *w) {
    if (!Exposed(w)) return false;
    if (QApplication::activeWindow() == w && HoldsXFocus(w)) return true;
    Tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                     QString::number(w->winId())});
    return false;
}

// Presses keys to a window: gives it the X focus first (the turn that does
// returns false), then presses them; true once pressed. A key pressed while
// a guarded step runs (Exit, say) is a step that waits for the step to be
// running (its status text, its progress bar) and then returns
// KeysTo(main, "ctrl+q").
inline bool KeysTo(QWidget *w, const QString &keys) {
    if (!FocusWindow(w)) return false;
    Key(keys);
    return true;
}

// Asks a window to close as a window manager does when the user clicks its
// close box: a WM_DELETE_WINDOW client message, sent from a connection of its
// own through the X server. True once sent.
inline bool CloseBox(QWidget *w) {
    if (!Exposed(w)) return false;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        ADD_FAILURE() << "no X connection for the close box";
        return false;
    }
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(w->winId());
    ev.type = Atom(c, "WM_PROTOCOLS");
    ev.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // Checked: the server has taken the message before the connection goes.
    xcb_generic_error_t *error = xcb_request_check(
        c, xcb_send_event_checked(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev)));
    const bool sent = !error;
    std::free(error);
    xcb_disconnect(c);
    if (!sent) ADD_FAILURE() << "the close request was not sent";
    return sent;
}

// What the X server's screen shows where a window lies, read from the
// screen, as a user sees it.
inline QImage ScreenOf(QWidget *w) {
    const QRect g = w->geometry();
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of pixels that differ clearly between two pictures (1 when the
// sizes differ).
inline double DifferingShare(const QImage &a, const QImage &b) {
    if (a.size() != b.size() || a.isNull()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differ = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > 48) ++differ;
        }
    }
    return double(differ) / (double(x.width()) * x.height());
}

// Counts the dark and the light pixels of a part of a picture: text is dark
// ink on a light ground.
struct Ink {
    int dark = 0, light = 0;
};
inline Ink InkIn(const QImage &img, const QRect &part) {
    Ink ink;
    const QRect r = part.intersected(img.rect());
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col) {
            const int gray = qGray(img.pixel(col, row));
            if (gray < 96) ++ink.dark;
            if (gray > 192) ++ink.light;
        }
    return ink;
}

// The inputs the test sends, each taken and handled by the toolkit before
// the next is sent, and the one a window closed on. An input counts as
// taken where the toolkit first handles it: a key press as the toolkit asks
// the focused control whether it claims the key (the pass every key press
// goes through, before shortcuts and the press itself), a click as its
// button's release reaches a window; it has been handled on the next turn
// of the event loop. The X server delivers both: keys while a window of the
// program has the X focus or an open popup holds the keyboard, clicks on a
// shown window. No step waits for a key release: once the press has closed
// a popup or a window, the toolkit promises no window to take the release.
class Inputs : public QObject {
public:
    Inputs() { qApp->installEventFilter(this); }

    // A step that sends an input once (send is called until it returns true,
    // as KeysTo does) and is done once the toolkit has taken and handled it.
    // key: the key whose press ends the input (its last key); 0: a click.
    bool handled(const std::string &name, int key, const std::function<bool()> &send) {
        if (sent_ != name) {
            if (!send()) return false;
            arm(name, key, nullptr);
        }
        return handled_;
    }
    // A step that sends an input that closes a window and is done once it is
    // sent, before the window's modal loop returns. Once the toolkit has
    // taken and handled the input, a window still shown fails the test at
    // once, naming the input: the test program ends there, as on a hang, so
    // no loop waits on the window and nothing of the test closes it.
    bool closes(QWidget *window, const std::string &name, int key, const std::function<bool()> &send) {
        if (sent_ != name) {
            if (!send()) return false;
            arm(name, key, window);
        }
        return true;
    }
    // Watches a window: closedOn() names the input sent last before it was
    // first hidden ("" while it has not been).
    void watch(QWidget *window) {
        watched_ = window;
        closedOn_.clear();
    }
    const std::string &closedOn() const { return closedOn_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Hide && watched_ && o == watched_.data() && closedOn_.empty())
            closedOn_ = sent_.empty() ? std::string("no input") : sent_;
        if (taken_) return false;
        const bool taken = key_ ? e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->key() == key_
                                : e->type() == QEvent::MouseButtonRelease && e->spontaneous() && o->isWindowType();
        if (!taken || sent_.empty()) return false;
        taken_ = true;
        QTimer::singleShot(0, this, [this, armed = armed_] {
            if (armed != armed_) return;
            handled_ = true;
            if (closing_ && closing_->isVisible()) {
                std::fprintf(stderr, "\nFAILED: %s left %s open\n", sent_.c_str(),
                             closing_->metaObject()->className());
                std::fflush(stderr);
                std::abort();
            }
        });
        return false;
    }

private:
    void arm(const std::string &name, int key, QWidget *closing) {
        sent_ = name;
        key_ = key;
        closing_ = closing;
        taken_ = handled_ = false;
        ++armed_;
        // Ahead of the program's own filters, which may claim the key for a
        // window whose step runs.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }

    std::string sent_, closedOn_;
    int key_ = 0, armed_ = 0;
    bool taken_ = true, handled_ = false;
    QPointer<QWidget> closing_, watched_;
};

// Counts the key presses the X server has delivered to the program.
class XKeyPresses : public QAbstractNativeEventFilter {
public:
    XKeyPresses() { qApp->installNativeEventFilter(this); }
    ~XKeyPresses() override { qApp->removeNativeEventFilter(this); }
    XKeyPresses(const XKeyPresses &) = delete;
    XKeyPresses &operator=(const XKeyPresses &) = delete;
    int count() const { return count_; }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t *>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// The windows the toolkit has drawn since the log was made: a window that has
// had its paint event has sent its pixels to the X server by the next turn
// of the event loop, ahead of any later request on the same connection.
class PaintLog : public QObject {
public:
    PaintLog() { qApp->installEventFilter(this); }
    bool painted(const QWidget *window) const { return painted_.count(window) > 0; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            painted_.insert(static_cast<QWidget *>(o));
        return false;
    }

private:
    std::set<const QWidget *> painted_;
};

// Steps run one after another from the event loop: each is tried on every
// turn of whichever loop runs until it returns true. A step does one thing
// (or nothing) and says whether what it waits for has come; it never waits
// itself. The run is bounded by the hang limit and a hang names the step.
class Steps {
public:
    Steps() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    }
    Steps(const Steps &) = delete;
    Steps &operator=(const Steps &) = delete;

    Steps &then(std::string what, std::function<bool()> step) {
        std::lock_guard<std::mutex> lock(mu_);
        steps_.push_back({std::move(what), std::move(step)});
        return *this;
    }
    void start() { timer_.start(); }
    // Runs the steps from an event loop of their own until all are done: for
    // what comes before a command (or after it) rather than inside one of
    // the program's loops.
    void run() {
        start();
        while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    bool done() const {
        std::lock_guard<std::mutex> lock(mu_);
        return next_ == steps_.size();
    }
    // The step not yet done ("" once all are).
    std::string waitingFor() const {
        std::lock_guard<std::mutex> lock(nameMu_);
        return next_ < names_.size() ? names_[next_] : std::string();
    }

private:
    struct Step {
        std::string what;
        std::function<bool()> run;
    };
    void turn() {
        if (inTurn_) return;  // a step that lets events run is not entered again
        std::function<bool()> run;
        {
            std::lock_guard<std::mutex> lock(mu_);
            if (next_ == steps_.size()) {
                timer_.stop();
                return;
            }
            run = steps_[next_].run;
            std::lock_guard<std::mutex> names(nameMu_);
            names_.resize(steps_.size());
            for (std::size_t i = 0; i < steps_.size(); ++i) names_[i] = steps_[i].what;
        }
        inTurn_ = true;
        const bool finished = run();
        inTurn_ = false;
        if (finished) {
            std::lock_guard<std::mutex> lock(mu_);
            ++next_;
        }
    }

    QTimer timer_;
    std::vector<Step> steps_;
    std::vector<std::string> names_;
    std::atomic<std::size_t> next_{0};
    bool inTurn_ = false;
    mutable std::mutex mu_, nameMu_;
    // Last, so that it ends first, while what it names is still there.
    HangWatchdog watchdog_{[this] {
        return waitingFor().empty() ? std::string("the program after the last step")
                                    : "the step \"" + waitingFor() + "\"";
    }};
};


// Asks the screen's window manager for the frame extents of a window of the
// connection's own and waits for its answer (bounded by the hang limit):
// it answers once it comes to the request, so it has by then handled every
// request and message the X server carried out before this call. False
// when no answer came.
//
// Openbox names its check window before it takes the windows already mapped,
// and an event that reaches it while it starts waits there until the next
// one comes (a window mapped meanwhile stays unmanaged until then). So the
// request is sent again while no answer has come: a nudge that decides
// nothing, since only the answer ends the wait.
inline bool WindowManagerAnswers(xcb_connection_t *c) {
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = probe;
    ev.type = request;
    bool answered = false;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    while (!answered && !xcb_connection_has_error(c) && std::chrono::steady_clock::now() < end) {
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
        xcb_flush(c);
        poll(&p, 1, 100);
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t *>(e)->window == probe &&
                reinterpret_cast<xcb_property_notify_event_t *>(e)->atom == extents)
                answered = true;
            std::free(e);
        }
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

// Returns once the window manager of a display handles what comes (bounded
// by the hang limit); false when it does not.
inline bool WindowManagerStarted(const std::string &display) {
    xcb_connection_t *c = xcb_connect(display.c_str(), nullptr);
    const bool started = !xcb_connection_has_error(c) && WindowManagerAnswers(c);
    xcb_disconnect(c);
    return started;
}


}  // namespace vxtest::x
