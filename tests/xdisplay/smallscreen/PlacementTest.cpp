// Windows on a small screen at a large scale, with no window manager and
// under one: every window the program places stands with its frame where
// the program means it: in the middle of the screen's available area on an
// axis where the frame fits (so that a screen that can hold the whole window
// shows it whole), else where the area starts, so that its title bar and
// menu bar can be reached. Places are read from the X server: the window
// manager's frame round the window, as the screen shows it.
#include "TestSupport.h"
#include "XDisplay.h"
#include "SplashHold.h"
#include "XWindowState.h"

#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QFile>
#include <cmath>
#include <QMenuBar>
#include <QScreen>

using namespace vx;
namespace x = vxtest::x;

namespace {

// A window's frame as the screen shows it and the available area there, in
// the screen's pixels; and both as the toolkit counts them, in pixels of its
// scale (KnownFrame once the window stands Settled, which is the screen's to
// within one of the toolkit's pixels).
struct Placed {
    QRect frame;
    QRect area;
    QRect known, knownArea;
};

// The frame the window manager tells it draws round a window
// (_NET_FRAME_EXTENTS, read from the X server), in the toolkit's pixels
// (rounded to the nearest); none where it tells none.
QMargins ToldFrame(const QWidget *w) {
    QMargins m;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_atom_t extents = x::Atom(c, "_NET_FRAME_EXTENTS");
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(w->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));  // left, right, top, bottom
            const qreal scale = w->devicePixelRatioF();
            auto toolkit = [scale](uint32_t native) { return qRound(qreal(native) / scale); };
            m = QMargins(toolkit(v[0]), toolkit(v[2]), toolkit(v[1]), toolkit(v[3]));
        }
        std::free(r);
    } else {
        ADD_FAILURE() << "no X connection to read a window's frame extents";
    }
    xcb_disconnect(c);
    return m;
}

// A window's frame as the toolkit counts it: the window's place and size as
// the toolkit has them, grown by the frame the window manager tells. (The
// toolkit's own frame geometry takes the frame's edges only at a move or
// resize that the window system reports; a window the window manager frames
// where it already stands gets neither, and that geometry keeps the edges it
// had before the frame: none.)
QRect KnownFrame(const QWidget *w) { return w->geometry().marginsAdded(ToldFrame(w)); }

// Whether a shown window stands where the program put it: exposed, and
// under a window manager framed by it, and the last place the program asked
// for carried out by the window manager (the X server's frame where the
// toolkit has it).
bool Settled(QWidget *w) {
    if (!x::Exposed(w)) return false;
    if (x::WindowManagerRuns()) {
        if (!x::FramedByWindowManager(w)) return false;
        x::ToolkitSynced();
        // To within a pixel of the toolkit's: it counts in pixels of the scale.
        const qreal scale = w->devicePixelRatioF();
        const QPointF known = QPointF(KnownFrame(w).topLeft()) * scale;
        const QPoint shown = x::FrameOnScreen(w).topLeft();
        if (std::abs(known.x() - shown.x()) > scale || std::abs(known.y() - shown.y()) > scale) return false;
    }
    x::ToolkitSynced();
    return true;
}

Placed ReadPlace(QWidget *w) {
    Placed p;
    p.frame = x::FrameOnScreen(w);
    const qreal scale = w->devicePixelRatioF();
    const QRect area = w->screen()->availableGeometry();
    p.area = QRect((QPointF(area.topLeft()) * scale).toPoint(), (QSizeF(area.size()) * scale).toSize());
    p.known = KnownFrame(w);
    p.knownArea = area;
    return p;
}

bool LargerThanArea(const Placed &p) {
    return p.frame.width() > p.area.width() || p.frame.height() > p.area.height();
}

// Where the program means a frame to stand, on each axis: in the middle of
// the area where the frame fits, else where the area starts. Exact in the
// toolkit's pixels, where the program counts (a centre to within the half
// pixel an odd difference leaves); on the screen, where the area starts
// exactly, and in the middle to within the rounding of the scale.
void ExpectPlaced(const char *what, const Placed &p, qreal scale) {
    SCOPED_TRACE(what);
    ASSERT_GT(p.frame.width(), 0) << "the frame was read";
    const int slack = int(std::ceil(scale));
    auto axis = [&](const char *edge, int start, int length, int areaStart, int areaLength, int knownStart,
                    int knownLength, int knownAreaStart, int knownAreaLength) {
        if (length > areaLength) {
            EXPECT_EQ(start, areaStart) << "the frame's " << edge << " where the area starts";
            EXPECT_EQ(knownStart, knownAreaStart) << "the frame's " << edge << " where the area starts, as the "
                                                  << "toolkit counts";
        } else {
            const int middle = areaStart + (areaLength - length) / 2;
            EXPECT_LE(std::abs(start - middle), slack) << "the frame's " << edge << " at " << start
                                                        << ", in the middle of the area at " << middle;
            // Twice the distance between the centres.
            const int off = (2 * knownStart + knownLength) - (2 * knownAreaStart + knownAreaLength);
            EXPECT_LE(std::abs(off), 1) << "the frame's " << edge << " at " << knownStart << " (length "
                                        << knownLength << ") as the toolkit counts, centred on the area from "
                                        << knownAreaStart << " (length " << knownAreaLength << ")";
        }
    };
    axis("left edge", p.frame.left(), p.frame.width(), p.area.left(), p.area.width(), p.known.left(),
         p.known.width(), p.knownArea.left(), p.knownArea.width());
    axis("top (title bar)", p.frame.top(), p.frame.height(), p.area.top(), p.area.height(), p.known.top(),
         p.known.height(), p.knownArea.top(), p.knownArea.height());
}

// A window the toolkit places over its owner: its frame's top left corner on
// the area, and where it fits, the whole frame.
void ExpectOnTheArea(const char *what, const Placed &p) {
    SCOPED_TRACE(what);
    ASSERT_GT(p.frame.width(), 0) << "the frame was read";
    EXPECT_TRUE(p.area.contains(p.frame.topLeft())) << "the frame's top left corner lies on the area";
    if (p.frame.width() <= p.area.width()) EXPECT_LE(p.frame.right(), p.area.right()) << "the frame's right edge";
    if (p.frame.height() <= p.area.height()) EXPECT_LE(p.frame.bottom(), p.area.bottom()) << "the frame's bottom";
}

class XSmallScreen : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        // The shipped registration data file, read by the program's start.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", path("Vemtarix.Dat")));
    }
    void TearDown() override {
        SetEventsRunHook({});
        platform::SetTimeScale(0.0);
        MainFixture::TearDown();
    }
    // The program's own start, as main() runs it: the splash, then the main
    // window placed and shown.
    void Start() {
        win = std::make_unique<Main>();
        win->StartAndShow(QString());
    }
    // Runs a dialog in its modal loop, reads its place once it stands where
    // the program put it, then closes it by the user's input through the X
    // server (send, whose last key is key; 0: a click).
    Placed PlaceOfDialog(QDialog *dlg, const std::string &input, int key, const std::function<bool()> &send) {
        Placed p;
        x::Inputs inputs;
        x::Steps steps;
        steps.then("the dialog stands where it was put", [&] {
                if (QApplication::activeModalWidget() != dlg || !Settled(dlg)) return false;
                p = ReadPlace(dlg);
                inputs.watch(dlg);
                return true;
            })
            .then(input, [&] { return inputs.closes(dlg, input, key, send); });
        steps.start();
        platform::ShowModal(dlg);
        EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
        EXPECT_EQ(inputs.closedOn(), input) << "the dialog closed on its input";
        return p;
    }
};

// The program's start, from the splash to the main window: the start-up
// loader is held while the splash is shown until its place has been read
// (its waits let events run at a small time scale), as a slow load holds it.
TEST_F(XSmallScreen, TheStartPlacesTheSplashAndTheMainWindow) {
    platform::SetTimeScale(0.01);
    bool splashRead = false;
    x::HoldTheLoaderWhileTheSplashIsShown(splashRead);
    Placed splash, main;
    x::Steps steps;
    steps.then("the splash stands where it was put", [&] {
            auto *s = qobject_cast<DlgTitle *>(QApplication::activeModalWidget());
            if (!s || !Settled(s)) return false;
            splash = ReadPlace(s);
            splashRead = true;
            return true;
        })
        .then("the main window stands where it was put", [&] {
            if (!win || QApplication::activeModalWidget() || !Settled(win.get())) return false;
            main = ReadPlace(win.get());
            return true;
        });
    steps.start();
    Start();
    steps.run();
    EXPECT_FALSE(win->SystemError()) << "the start read the registration data";
    ExpectPlaced("splash", splash, win->devicePixelRatioF());
    ExpectPlaced("main window", main, win->devicePixelRatioF());
    const QPoint menus = win->menuBar()->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(menus.y(), win->screen()->availableGeometry().top()) << "the menu bar lies on the screen";
}

TEST_F(XSmallScreen, DialogsStandWithTheirFramesOnTheScreen) {
    Start();
    {
        // Gone before the dialogs come: a hang names the step of theirs it
        // waits for, not this one's end.
        x::Steps shown;
        shown.then("the main window stands where it was put", [&] { return Settled(win.get()); });
        shown.run();
    }
    {
        DlgUsage usage(win.get());  // placed over the main window
        const Placed p = PlaceOfDialog(&usage, "Escape", Qt::Key_Escape,
                                       [&] { return x::KeysTo(&usage, QStringLiteral("Escape")); });
        ExpectOnTheArea("Usage", p);
    }
    {
        DlgMKMDT step1(win.get());  // the maker's first step, in the middle of the screen
        // Escape: its Cancel lies beyond a screen this small.
        const Placed p = PlaceOfDialog(&step1, "Escape", Qt::Key_Escape,
                                       [&] { return x::KeysTo(&step1, QStringLiteral("Escape")); });
        ASSERT_TRUE(LargerThanArea(p));
        ExpectPlaced("Edit/Make ROM Data (Model)", p, step1.devicePixelRatioF());
    }
    {
        DlgMKFDT step2(win.get());  // the maker's second step, in the middle of the screen
        const Placed p = PlaceOfDialog(&step2, "File > Close", Qt::Key_C,
                                       [&] { return x::KeysTo(&step2, QStringLiteral("alt+f c")); });
        ASSERT_TRUE(LargerThanArea(p));
        ExpectPlaced("Edit/Make ROM Font Data", p, step2.devicePixelRatioF());
    }
    {
        DlgTitle version(win.get());  // the version box, in the middle of the screen
        const Placed p = PlaceOfDialog(&version, "Escape", Qt::Key_Escape,
                                       [&] { return x::KeysTo(&version, QStringLiteral("Escape")); });
        ExpectPlaced("Version", p, version.devicePixelRatioF());
    }
}

}  // namespace
