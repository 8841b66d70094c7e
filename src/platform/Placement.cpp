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

QRect AvailableArea(const QWidget *w) {
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

#if VX_X11
xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}
#endif

// Asks the window manager for the frame it will draw round a window not yet
// mapped, so that the window can be placed by its frame before it is shown.
// The toolkit has no call for it: on X11 the request is a message to the
// root window (_NET_REQUEST_FRAME_EXTENTS); a window manager that knows it
// answers by setting the window's _NET_FRAME_EXTENTS (WindowManagerFrame).
// Elsewhere nothing is asked.
void AskForFrame(QWidget *w) {
#if VX_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    static const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(w->winId());
    ev.type = request;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
#else
    Q_UNUSED(w);
#endif
}

// The frame the window manager has told it will draw (or draws) round a
// window: on X11 its _NET_FRAME_EXTENTS, read from the X server, since the
// toolkit's own frame margins, once asked for a window not yet mapped, stay
// what they were then (none). None where nothing was told.
QMargins WindowManagerFrame(const QWidget *w) {
#if VX_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t *c = x11 ? x11->connection() : nullptr) {
        static const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
        QMargins m;
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(w->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));  // left, right, top, bottom
            m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(r);
        return m;
    }
#endif
    // Elsewhere the platform knows a window's frame once its window-system
    // window is made.
    const QWindow *handle = w->windowHandle();
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

// A shown window's frame as the window system has it now (the window itself
// where nothing frames it).
QRect FrameOf(const QWidget *w) {
    const QWindow *handle = w->windowHandle();
    return handle ? handle->geometry().marginsAdded(WindowManagerFrame(w)) : w->frameGeometry();
}

// Whether the window manager that runs says it answers a request for a
// window's frame (its _NET_SUPPORTED list on the root window names it).
bool WindowManagerTellsFrames() {
#if VX_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED"), request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool tells = false;
    if (r && r->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        const auto *end = atoms + xcb_get_property_value_length(r) / 4;
        tells = std::find(atoms, end, request) != end;
    }
    std::free(r);
    return tells;
#else
    return false;
#endif
}

// The frame a window asked for will get, as the window manager tells it. A
// busy window manager may not have answered yet when the window is about to
// be shown: where it says it answers, the answer is awaited a short while
// (a window placed by a guessed frame would be moved once framed, a jump the
// user sees); where it says nothing, nothing is awaited.
QMargins AwaitedFrame(const QWidget *w) {
    QMargins told = WindowManagerFrame(w);
    if (!told.isNull() || !WindowManagerTellsFrames()) return told;
    QElapsedTimer waited;
    waited.start();
    while (told.isNull() && waited.elapsed() < 500) {
        QThread::msleep(5);
        told = WindowManagerFrame(w);
    }
    return told;
}

// The frame a window will get: the one the window manager has told, else
// the last one seen.
QMargins ExpectedFrame(const QWidget *w, bool asked) {
    QMargins told;
    if (w->testAttribute(Qt::WA_WState_Created)) told = asked ? AwaitedFrame(w) : WindowManagerFrame(w);
    return told.isNull() ? lastFrame() : told;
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

// Places one window as it is first shown: at once, again at its show (its
// size is final by then and a frame seen since may be known), and once more
// at its first exposure, when the window manager has framed it, if its frame
// turned out other than expected. Then it ends and never moves the window.
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QWidget *window, const QWidget *over) : QObject(window), window_(window), over_(over) {
        setObjectName(QStringLiteral("vxFirstShowPlacement"));
        window->installEventFilter(this);
        place();
        if (window->isVisible()) watchExposure();
        else if (window->testAttribute(Qt::WA_WState_Created)) askForFrame();
    }
    void setOver(const QWidget *over) {
        over_ = over;
        place();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == window_ && e->type() == QEvent::WinIdChange && !window_->isVisible()) {
            askForFrame();
        } else if (o == window_ && e->type() == QEvent::Show) {
            place(askedForFrame_);
            watchExposure();
        } else if (o == window_ && e->type() == QEvent::Hide) {
            deleteLater();
        } else if (o == handle_ && e->type() == QEvent::Expose && handle_->isExposed()) {
            framed();
        }
        return false;
    }

private:
    QRect over() const { return over_ && over_->isVisible() ? FrameOf(over_) : AvailableArea(window_); }

    QPoint placeFor(QSize frame) const { return FramePlace(frame, over(), AvailableArea(window_)); }

    void askForFrame() {
        AskForFrame(window_);
        askedForFrame_ = true;
    }

    // Placed by the frame expected; at the show, where the frame was asked
    // for, by the frame the window manager tells.
    void place(bool awaitFrame = false) {
        if (AvailableArea(window_).isEmpty()) return;
        const QMargins frame = ExpectedFrame(window_, awaitFrame);
        const QPoint at = placeFor(window_->size().grownBy(frame));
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

    // Exposed: framed by now where a window manager frames it. The last move
    // the program makes.
    void framed() {
        handle_->removeEventFilter(this);
        window_->removeEventFilter(this);
        const QMargins margins = WindowManagerFrame(window_);
        if (!margins.isNull()) lastFrame() = margins;
        const QRect frame = handle_->geometry().marginsAdded(margins);
        const QPoint at = placeFor(frame.size());
        if (!AvailableArea(window_).isEmpty() && frame.topLeft() != at) MoveFrameTo(window_, at, margins);
        deleteLater();
    }

    QWidget *window_;
    QPointer<const QWidget> over_;
    QPointer<QWindow> handle_;
    QPoint asked_{INT_MIN, INT_MIN};
    bool askedForFrame_ = false;
    QMargins askedFrame_;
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
    if (placement) placement->setOver(over);
    else new FirstShowPlacement(window, over);
}

}  // namespace vx::platform
