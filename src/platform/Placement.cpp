#include "Placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "X11.h"

namespace vx::platform {

namespace {

// The frame the window manager drew round the last window of the program it
// framed: a window not yet framed is expected to get the same (a window
// manager frames the program's windows alike). None before the first.
QMargins &lastFrame() {
    static QMargins m;
    return m;
}

// The waits for a window manager's frame so far, and the window manager
// that left one unanswered (its check window; 0 where it names none).
struct WaitRecord {
    FrameWaits waits;
    std::optional<uint32_t> silent;
};
WaitRecord &waitRecord() {
    static WaitRecord r;
    return r;
}

QRect AvailableArea(const QWidget *w) {
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}


// Asks the window manager for the frame it will draw round a window not yet
// mapped, so that the window can be placed by its frame before it is shown.
// The toolkit has no call for it: on X11 the request is a message to the
// root window (_NET_REQUEST_FRAME_EXTENTS); a window manager that knows it
// answers by setting the window's _NET_FRAME_EXTENTS (ToldFrame).
// Elsewhere nothing is asked.
void AskForFrame(QWidget *w) {
#if VX_X11
    xcb_connection_t *c = XConnection();
    if (!c) return;
    static const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(w->winId());
    ev.type = request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
#else
    Q_UNUSED(w);
#endif
}

// The frame the window manager has told it will draw (or draws) round a
// window, in the toolkit's pixels: on X11 its _NET_FRAME_EXTENTS, read from
// the X server (the toolkit's own frame margins, once asked for a window not
// yet mapped, stay what they were then: none). A frame of no width is an
// answer too (a window manager that draws none round the window). Nothing
// where nothing was told.
std::optional<QMargins> ToldFrame(const QWidget *w) {
#if VX_X11
    if (xcb_connection_t *c = XConnection()) {
        static const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
        std::optional<QMargins> told;
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(w->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
            // In the window system's pixels; the toolkit counts in pixels of
            // its scale, and rounds as it does for its own frame margins.
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));  // left, right, top, bottom
            const QWindow *handle = w->windowHandle();
            const qreal scale = handle ? handle->devicePixelRatio() : w->devicePixelRatioF();
            auto toolkit = [scale](uint32_t native) { return qRound(qreal(native) / scale); };
            told = QMargins(toolkit(v[0]), toolkit(v[2]), toolkit(v[1]), toolkit(v[3]));
        }
        std::free(r);
        return told;
    }
#endif
    // Elsewhere the platform knows a window's frame once its window-system
    // window is made.
    const QWindow *handle = w->windowHandle();
    const QMargins m = handle && handle->handle() ? handle->frameMargins() : QMargins();
    return m.isNull() ? std::nullopt : std::optional<QMargins>(m);
}

QMargins WindowManagerFrame(const QWidget *w) { return ToldFrame(w).value_or(QMargins()); }

// A shown window's frame as the window system has it now (the window itself
// where nothing frames it).
QRect FrameOf(const QWidget *w) {
    const QWindow *handle = w->windowHandle();
    return handle ? handle->geometry().marginsAdded(WindowManagerFrame(w)) : w->frameGeometry();
}

// The window manager that runs, where it says it answers a request for a
// window's frame (its _NET_SUPPORTED list on the root window names it): its
// check window, 0 where it names none. Nothing where none says so.
std::optional<uint32_t> AnsweringWindowManager() {
#if VX_X11
    xcb_connection_t *c = XConnection();
    if (!c) return std::nullopt;
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED"), request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_get_property_reply_t *list =
        xcb_get_property_reply(c, xcb_get_property(c, 0, Root(c), supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool tells = false;
    if (list && list->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list));
        const auto *end = atoms + xcb_get_property_value_length(list) / 4;
        tells = std::find(atoms, end, request) != end;
    }
    std::free(list);
    const uint32_t wm = WindowManagerWindow(c);
    return tells ? std::optional<uint32_t>(wm) : std::nullopt;
#else
    return std::nullopt;
#endif
}

// The frame a window asked for will get, as the window manager tells it. A
// busy window manager may not have answered yet when the window is about to
// be shown: where it says it answers, the answer is awaited a short while
// (a window placed by a guessed frame would be moved once framed, a jump the
// user sees). Where it says nothing, nothing is awaited; nor where it left a
// window unanswered before (a window manager that lists the request and
// never answers, or one that has gone and left its list behind).
std::optional<QMargins> AwaitedFrame(const QWidget *w) {
    std::optional<QMargins> told = ToldFrame(w);
    if (told) return told;
    const std::optional<uint32_t> wm = AnsweringWindowManager();
    WaitRecord &record = waitRecord();
    if (!wm || record.silent == wm) return told;
    ++record.waits.waited;
    QElapsedTimer waited;
    waited.start();
    while (!told && waited.elapsed() < 500) {
        QThread::msleep(5);
        told = ToldFrame(w);
    }
    if (!told) {
        ++record.waits.unanswered;
        record.silent = wm;
    }
    return told;
}

// Puts a window's frame's top left corner at a point. Before its
// window-system window is made, the toolkit takes a window's place as its
// frame's and has the window manager put the frame there; once it is made,
// the place is the window's own, so the window goes where the frame expected
// round it leaves it. (The toolkit's frame-position call does not reach a
// window made but not yet mapped.)
void MoveFrameTo(QWidget *w, QPoint at, const QMargins &frame) {
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        w->move(at);
        return;
    }
    // move() puts the window at its point plus the frame the widget knows.
    const QPoint window = at + QPoint(frame.left(), frame.top());
    w->move(window - (w->geometry().topLeft() - w->pos()));
}

// Places one window as it is first shown: at once, again at its first show
// (its size is final by then and a frame seen since may be known), and once
// more at its first exposure, when the window manager has framed it, if its
// frame turned out larger or smaller than the one it was placed by. Then it
// is done and stays with the window, so that nothing places it again: not a
// later show (a restore after an iconify), nor a later call.
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QWidget *window, const QWidget *over) : QObject(window), window_(window), over_(over) {
        setObjectName(QStringLiteral("vxFirstShowPlacement"));
        window->installEventFilter(this);
        const bool created = window->testAttribute(Qt::WA_WState_Created);
        // Called as the window is shown (from its show event, before it is
        // mapped), the frame is asked for now and awaited at once where no
        // frame has been seen yet; called ahead, it is awaited at the show.
        if (created) askForFrame();
        if (window->isVisible()) {
            shown_ = true;
            place(true);
            watchExposure();
        } else {
            place(false);
        }
    }
    bool done() const { return done_; }
    void setOver(const QWidget *over) {
        over_ = over;
        place(false);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == window_ && e->type() == QEvent::WinIdChange && !window_->isVisible()) {
            askForFrame();
        } else if (o == window_ && e->type() == QEvent::Show && !shown_) {
            shown_ = true;
            place(true);
            watchExposure();
        } else if (o == window_ && e->type() == QEvent::Hide) {
            finish();
        } else if (o == handle_ && e->type() == QEvent::Expose && handle_->isExposed()) {
            framed();
        }
        return false;
    }

private:
    QRect over() const { return over_ && over_->isVisible() ? FrameOf(over_) : AvailableArea(window_); }

    QPoint placeFor(QSize frame) const { return FramePlace(frame, over(), AvailableArea(window_)); }

    void askForFrame() {
        if (askedForFrame_) return;
        AskForFrame(window_);
        askedForFrame_ = true;
    }

    // Placed by the frame expected.
    void place(bool atShow) {
        if (done_ || AvailableArea(window_).isEmpty()) return;
        // The frame the window manager has told, else the last one seen;
        // where none has been seen yet, at the show, the answer to the
        // request is awaited.
        std::optional<QMargins> told;
        if (window_->testAttribute(Qt::WA_WState_Created))
            told = atShow && askedForFrame_ && lastFrame().isNull() ? AwaitedFrame(window_) : ToldFrame(window_);
        if (told && !told->isNull()) lastFrame() = *told;
        const QMargins frame = told.value_or(lastFrame());
        placedFrame_ = window_->size().grownBy(frame);
        const QPoint at = placeFor(placedFrame_);
        // Asked for already: a window placed before its window-system window
        // was made keeps the frame's place that was asked for then.
        if (at == asked_ && frame == askedFrame_) return;
        asked_ = at;
        askedFrame_ = frame;
        MoveFrameTo(window_, at, frame);
    }

    void watchExposure() {
        if (handle_ || !window_->windowHandle()) return;
        handle_ = window_->windowHandle();
        handle_->installEventFilter(this);
    }

    // Placed for good: nothing moves the window after this.
    void finish() {
        if (handle_) handle_->removeEventFilter(this);
        window_->removeEventFilter(this);
        done_ = true;
    }

    // Exposed: framed by now where a window manager frames it. The last move
    // the program makes, and only where the frame is larger or smaller than
    // the one the window was placed by: where it stands elsewhere, the window
    // manager put it there (a place the user gave it for the program, say).
    void framed() {
        finish();
        const QMargins margins = WindowManagerFrame(window_);
        if (!margins.isNull()) lastFrame() = margins;
        const QSize frame = handle_->geometry().size().grownBy(margins);
        if (!AvailableArea(window_).isEmpty() && frame != placedFrame_)
            MoveFrameTo(window_, placeFor(frame), margins);
    }

    QWidget *window_;
    QPointer<const QWidget> over_;
    QPointer<QWindow> handle_;
    QPoint asked_{INT_MIN, INT_MIN};
    bool askedForFrame_ = false, shown_ = false, done_ = false;
    QMargins askedFrame_;
    QSize placedFrame_;
};

}  // namespace

QPoint FramePlace(QSize frame, const QRect &over, const QRect &area) {
    QRect r(QPoint(0, 0), frame);
    r.moveCenter(over.center());
    auto axis = [](int start, int length, int areaStart, int areaLength) {
        if (length >= areaLength) return areaStart;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    return {axis(r.left(), r.width(), area.left(), area.width()),
            axis(r.top(), r.height(), area.top(), area.height())};
}

void PlaceOnFirstShow(QWidget *window, const QWidget *over) {
    const QWindow *handle = window->windowHandle();
    // Shown on the screen already: where it stands is the user's now.
    if (window->isVisible() && handle && handle->isExposed()) return;
    auto *placement = window->findChild<FirstShowPlacement *>(QStringLiteral("vxFirstShowPlacement"),
                                                              Qt::FindDirectChildrenOnly);
    if (!placement) new FirstShowPlacement(window, over);
    else if (!placement->done()) placement->setOver(over);
}

FrameWaits FrameWaitsSoFar() { return waitRecord().waits; }

}  // namespace vx::platform
