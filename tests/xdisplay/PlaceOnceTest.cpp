// Where the windows the program places stand, under a window manager
// (openbox), read from the X server: a frame where the program means it, put
// there once as the window is first shown, never jumping on the way, and
// never moved again by the program once framed, so that where the user moves
// a window it stays. Run only under a window manager (ctest runs these
// suites under openbox).
#include "TestSupport.h"
#include "XDisplay.h"
#include "SplashHold.h"
#include "XWindowState.h"

#include "core/Common.h"
#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "platform/Placement.h"
#include "registration/DlgMKMDT.h"

#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

using namespace vx;
namespace x = vxtest::x;

namespace {

const QRect kArea(0, 0, 1280, 1024);  // the test's screen; openbox reserves none of it

// Whether a shown window stands framed where the toolkit last asked for it:
// the window manager has done what the program asked (the toolkit's own
// idea of the frame is not used: it may lag).
bool Framed(QWidget *w) {
    if (!x::Exposed(w) || !x::FramedByWindowManager(w)) return false;
    x::ToolkitSynced();
    return x::PlaceOnScreen(w) == w->windowHandle()->geometry().topLeft();
}

// The frame's top left corner where it is centred on `over` and kept on the
// area (a frame that fits it), to within the pixel a centre rounds by.
void ExpectCentred(const char *what, const QRect &frame, const QRect &over) {
    SCOPED_TRACE(what);
    ASSERT_LE(frame.width(), kArea.width());
    ASSERT_LE(frame.height(), kArea.height());
    const int left = std::clamp(over.left() + (over.width() - frame.width()) / 2, 0, kArea.width() - frame.width());
    const int top = std::clamp(over.top() + (over.height() - frame.height()) / 2, 0, kArea.height() - frame.height());
    EXPECT_LE(std::abs(frame.left() - left), 1) << "left edge at " << frame.left() << ", meant at " << left;
    EXPECT_LE(std::abs(frame.top() - top), 1) << "top at " << frame.top() << ", meant at " << top;
}

// Every place a window's frame stood at from its map on: only where it
// stands now. Read while the window is shown.
void ExpectNoJump(const char *what, x::FrameLog &log, xcb_window_t window) {
    SCOPED_TRACE(what);
    const QRect now = x::FrameOnScreen(window);
    const std::vector<QPoint> places = log.placesSinceMapped(x::TopWindow(window));
    ASSERT_FALSE(places.empty()) << "the frame was seen mapped";
    for (const QPoint &p : places) EXPECT_EQ(p, now.topLeft()) << "a place the frame stood at since it was mapped";
}

class XUnderWindowManagerPlacement : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (!x::WindowManagerRuns()) GTEST_SKIP() << "runs under a window manager only";
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", path("Vemtarix.Dat")));
    }
    void TearDown() override {
        SetEventsRunHook({});
        platform::SetTimeScale(0.0);
        MainFixture::TearDown();
    }
    // The program's own start, as main() runs it, until the main window
    // stands framed.
    void Start() {
        win = std::make_unique<Main>();
        win->StartAndShow(QString());
        x::Steps shown;
        shown.then("the main window is framed", [&] { return Framed(win.get()); });
        shown.run();
    }
    // Shows a dialog in its modal loop, runs `during` once it stands framed,
    // and closes it with Escape through the X server.
    void WhileShown(QDialog *dlg, const std::function<void()> &during) {
        x::Inputs inputs;
        x::Steps steps;
        steps.then("the dialog is framed", [&] { return QApplication::activeModalWidget() == dlg && Framed(dlg); })
            .then("while it is shown", [&] {
                during();
                inputs.watch(dlg);
                return true;
            })
            .then("Escape", [&] {
                return inputs.closes(dlg, "Escape", Qt::Key_Escape,
                                     [&] { return x::KeysTo(dlg, QStringLiteral("Escape")); });
            });
        steps.start();
        platform::ShowModal(dlg);
        EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
        EXPECT_EQ(inputs.closedOn(), "Escape");
    }
};

// The program as the user starts it, by its own main(), beside another
// program's window that stands in the middle of the screen (so that the
// window manager's own placement would put it elsewhere).
TEST_F(XUnderWindowManagerPlacement, TheProgramsOwnStartPlacesTheMainWindowOnceInTheMiddle) {
    QTemporaryDir install;
    ASSERT_TRUE(install.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_EXE), install.filePath("Vemtarix")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", install.filePath("Vemtarix.Dat")));
    // Settings of an earlier run: the start asks for none.
    vxtest::WriteFile(install.filePath("Vemtarix.ini"),
                      vxtest::CrLf({"Glyphcrafts    Initial set", "[Set]", "Baud=38400", "RPort=3", "[Career]"}));
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(490, 412, 300, 200);
    other.show();
    x::FrameLog log;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    x::Steps steps;
    xcb_window_t main = 0;
    steps.then("the other window is framed", [&] { return Framed(&other); })
        .then("the program starts", [&] {
            program.start(install.filePath("Vemtarix"), {});
            return program.waitForStarted(vxtest::kHangSeconds * 1000);
        })
        .then("its main window is mapped", [&] {
            EXPECT_EQ(program.state(), QProcess::Running) << "the program runs";
            if (program.state() != QProcess::Running) return true;
            QProcess search;
            search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--name"),
                                                     QStringLiteral("^Glyphcrafts for Orlec Printers$")});
            search.waitForFinished(vxtest::kHangSeconds * 1000);
            main = search.readAllStandardOutput().split('\n').first().toUInt();
            return main != 0;
        })
        .then("its main window is framed", [&] {
            xcb_connection_t *c = xcb_connect(nullptr, nullptr);
            const bool framed = !xcb_connection_has_error(c) && x::TopAncestor(c, main) != main &&
                                x::PropertyLength(c, main, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4) == 16;
            xcb_disconnect(c);
            return framed;
        });
    steps.run();
    ASSERT_NE(main, 0u);
    const QRect frame = x::FrameOnScreen(main);
    ExpectCentred("the main window", frame, kArea);
    ExpectNoJump("the main window", log, main);
    program.kill();
    program.waitForFinished(vxtest::kHangSeconds * 1000);
}

// The start as main() runs it: the main window is placed before the splash
// standing over it makes its window-system window, which then asks the
// window manager to put the frame there; neither window jumps on the way.
TEST_F(XUnderWindowManagerPlacement, TheMainWindowIsPlacedBeforeTheSplashMakesItsWindow) {
    QPoint atMade(-1, -1);
    bool moved = false;
    class Made : public QObject {
    public:
        std::function<void()> made;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::WinIdChange && made) made();
            return false;
        }
    } filter;
    x::FrameLog log;
    win = std::make_unique<Main>();
    filter.made = [&] {
        atMade = win->pos();
        moved = win->testAttribute(Qt::WA_Moved);
        filter.made = {};
    };
    win->installEventFilter(&filter);
    win->StartAndShow(QString());
    x::Steps shown;
    shown.then("the main window is framed", [&] { return Framed(win.get()); });
    shown.run();
    EXPECT_TRUE(moved) << "placed when its window was made";
    const QRect frame = x::FrameOnScreen(win.get());
    // Where it was placed then: its frame not yet known, so to within the
    // frame's size.
    EXPECT_LE(std::abs(atMade.x() - frame.x()), frame.width() - win->width());
    EXPECT_LE(std::abs(atMade.y() - frame.y()), frame.height() - win->height());
    ExpectCentred("the main window", frame, kArea);
    ExpectNoJump("the main window", log, win->winId());
}

// A window placed once it is shown but not yet framed, and one whose frame
// turns out other than the frames seen before (openbox draws none round a
// frameless window): each ends where a frame of its size stands.
TEST_F(XUnderWindowManagerPlacement, WindowsNotYetFramedOrFramedOtherwiseEndInTheMiddle) {
    Start();  // a framed window: the frame the program expects next
    QDialog late(win.get());
    late.setFixedSize(300, 200);
    QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
    frameless.setFixedSize(320, 240);
    platform::PlaceOnFirstShow(&frameless);
    late.show();
    ASSERT_FALSE(late.windowHandle()->isExposed());
    platform::PlaceOnFirstShow(&late);
    frameless.show();
    x::Steps steps;
    steps.then("the dialog is framed", [&] { return Framed(&late); })
        .then("the frameless window is shown", [&] {
            if (!x::Exposed(&frameless)) return false;
            x::ToolkitSynced();
            return x::FrameOnScreen(&frameless).topLeft() == frameless.pos();
        });
    steps.run();
    ExpectCentred("placed once shown", x::FrameOnScreen(&late), kArea);
    ExpectCentred("frameless", x::FrameOnScreen(&frameless), kArea);
}

// The model data step of the ROM data set maker stands centred on the main
// window, also after the user has moved the main window (to a corner, where
// it is kept on the screen, and to the right).
TEST_F(XUnderWindowManagerPlacement, TheModelDataStepStandsOnTheMainWindowWhereverTheUserPutIt) {
    Start();
    for (const QPoint to : {QPoint(-1, -1), QPoint(0, 0), QPoint(700, 300)}) {
        SCOPED_TRACE(to.x());
        if (to.x() >= 0) {
            const QPoint before = x::FrameOnScreen(win.get()).topLeft();
            x::MoveByWmctrl(win->winId(), to);
            x::Steps moved;
            moved.then("the main window stands moved", [&] {
                x::ToolkitSynced();
                const QPoint now = x::FrameOnScreen(win.get()).topLeft();
                return now != before && Framed(win.get());
            });
            moved.run();
        }
        x::FrameLog log;
        DlgMKMDT step(win.get());
        QRect frame;
        WhileShown(&step, [&] {
            frame = x::FrameOnScreen(&step);
            ExpectNoJump("the model data step", log, step.winId());
        });
        ExpectCentred("the model data step", frame, x::FrameOnScreen(win.get()));
    }
}

// The splash at the program's start and the version box later stand where
// they were first mapped: the splash, the program's first window, placed by
// the frame the window manager answers at its show, the version box by the
// frame last seen; neither moves once framed. The loader is held while the
// splash is shown until it has been read (its waits let events run at a
// small time scale), as a slow load holds it.
TEST_F(XUnderWindowManagerPlacement, TheSplashAndTheVersionBoxDoNotMoveAfterTheirFirstMap) {
    const platform::FrameWaits before = platform::FrameWaitsSoFar();
    platform::SetTimeScale(0.01);
    bool splashRead = false;
    x::HoldTheLoaderWhileTheSplashIsShown(splashRead);
    x::FrameLog log;
    x::Steps steps;
    steps.then("the splash is framed", [&] {
            auto *splash = qobject_cast<DlgTitle *>(QApplication::activeModalWidget());
            if (!splash || !Framed(splash)) return false;
            ExpectNoJump("the splash", log, splash->winId());
            ExpectCentred("the splash", x::FrameOnScreen(splash), kArea);
            splashRead = true;
            return true;
        })
        .then("the main window is framed", [&] { return win && !QApplication::activeModalWidget() && Framed(win.get()); });
    steps.start();
    win = std::make_unique<Main>();
    win->StartAndShow(QString());
    steps.run();
    SetEventsRunHook({});
    platform::SetTimeScale(0.0);
    DlgTitle version(win.get());
    QRect frame;
    WhileShown(&version, [&] {
        frame = x::FrameOnScreen(&version);
        ExpectNoJump("the version box", log, version.winId());
    });
    ExpectCentred("the version box", frame, kArea);
    EXPECT_EQ(platform::FrameWaitsSoFar().unanswered, before.unanswered) << "the window manager answered each wait";
}

// A window that asks to be placed at each of its shows (as the version box
// does, from its show event, which the toolkit also sends at a restore) is
// placed at the first only: moved by the user and shown again, it stays.
TEST_F(XUnderWindowManagerPlacement, ALaterShowPlacesNothing) {
    class PlacedAtEachShow : public QWidget {
    public:
        void showEvent(QShowEvent *e) override {
            platform::PlaceOnFirstShow(this);
            QWidget::showEvent(e);
        }
    } w;
    w.setFixedSize(300, 200);
    w.show();
    QPoint placed, moved;
    x::Steps steps;
    steps.then("the window is framed", [&] { return Framed(&w); })
        .then("the window is moved", [&] {
            placed = x::FrameOnScreen(&w).topLeft();
            x::MoveByWmctrl(w.winId(), placed + QPoint(-150, -90));
            return true;
        })
        .then("the window stands moved", [&] {
            x::ToolkitSynced();
            moved = x::FrameOnScreen(&w).topLeft();
            return moved != placed && Framed(&w);
        })
        .then("hidden", [&] {
            w.hide();
            return true;
        })
        .then("the window is unmapped", [&] { return !x::Exposed(&w) && !x::FramedByWindowManager(&w); })
        .then("shown again", [&] {
            w.show();
            return true;
        })
        .then("the window is framed again", [&] { return Framed(&w); });
    steps.run();
    x::WindowManagerCaughtUp();
    EXPECT_EQ(x::FrameOnScreen(&w).topLeft(), moved) << "where the user moved it";
}

// A place the user gives the program's windows through the window manager
// (an openbox rule that forces where a window goes) stays: the program places
// the window as it is shown, the window manager puts it where the rule says,
// and the program leaves it there once framed.
TEST_F(XUnderWindowManagerPlacement, AWindowManagerRulesPlaceStays) {
    Start();
    // openbox replaced by one whose rules put a window of this title at
    // (40, 30); the rest of its configuration is the one it ships with.
    const QString title = QStringLiteral("Placed by the user's rule");
    QFile shipped(QStringLiteral("/etc/xdg/openbox/rc.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << "openbox's own configuration";
    QString rc = QString::fromUtf8(shipped.readAll());
    const int applications = rc.indexOf(QStringLiteral("<applications>"));
    ASSERT_GE(applications, 0);
    rc.insert(applications + int(qstrlen("<applications>")),
              QStringLiteral("\n<application title=\"%1\"><position force=\"yes\"><x>40</x><y>30</y></position>"
                             "</application>\n")
                  .arg(title));
    vxtest::WriteFile(path("rc.xml"), rc.toUtf8());
    auto checkWindow = [] {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        xcb_window_t named = 0;
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_get_property_reply_t *r = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, x::Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
                nullptr);
            if (r && xcb_get_property_value_length(r) == 4)
                named = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
            std::free(r);
        }
        xcb_disconnect(c);
        return named;
    };
    const xcb_window_t old = checkWindow();
    // It ends with the X server, which ends with this test program.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("openbox"),
                                        {QStringLiteral("--replace"), QStringLiteral("--config-file"), path("rc.xml"),
                                         QStringLiteral("--sm-disable")}));
    x::Steps replaced;
    replaced.then("the new openbox manages the screen", [&] {
        const xcb_window_t now = checkWindow();
        return now != 0 && now != old;
    });
    replaced.run();
    x::WindowManagerCaughtUp();
    DlgMKMDT step(win.get());
    step.setWindowTitle(title);
    x::FrameLog log;
    QRect frame;
    WhileShown(&step, [&] {
        frame = x::FrameOnScreen(&step);
        ExpectNoJump("the model data step", log, step.winId());
    });
    EXPECT_EQ(frame.topLeft(), QPoint(40, 30)) << "where the rule puts it";
}

// A move by the user stays: of the main window or of a dialog, by wmctrl or
// by a drag of the title bar, made at once as the window is framed or after
// the program has settled (a dialog opened and closed first, or a message
// box over the dialog); through later dialogs, an iconify and a restore.
enum class Moved { MainWindow, Dialog, VersionBox };
struct UserMove {
    Moved window;
    bool drag, later;
};
const char *WindowName(Moved w) {
    return w == Moved::MainWindow ? "MainWindow" : w == Moved::Dialog ? "Dialog" : "VersionBox";
}
void PrintTo(const UserMove &m, std::ostream *os) {
    *os << WindowName(m.window) << (m.drag ? ", dragged" : ", by wmctrl") << (m.later ? ", later" : ", at once");
}
std::string Name(const testing::TestParamInfo<UserMove> &i) {
    return std::string(WindowName(i.param.window)) + (i.param.drag ? "Dragged" : "MovedByWmctrl") +
           (i.param.later ? "Later" : "AtOnce");
}

class XUnderWindowManagerUserMove : public XUnderWindowManagerPlacement,
                                    public testing::WithParamInterface<UserMove> {
protected:
    // Moves a window as the user does, and waits until it stands moved.
    QRect Move(QWidget *w) {
        const QRect before = x::FrameOnScreen(w);
        QRect after;
        x::Steps moved;
        moved.then("the window is moved", [&] {
                if (GetParam().drag) return x::DragTitleBar(w->winId(), QPoint(-150, -90));
                x::MoveByWmctrl(w->winId(), before.topLeft() + QPoint(-150, -90));
                return true;
            })
            .then("the window stands moved", [&] {
            x::ToolkitSynced();
            after = x::FrameOnScreen(w);
            return after.topLeft() != before.topLeft() && Framed(w);
        });
        moved.run();
        EXPECT_NE(after.topLeft(), before.topLeft());
        return after;
    }
    void AnotherDialog() {
        DlgUsage usage(win.get());
        WhileShown(&usage, [] {});
    }
    void IconifyAndRestore(QWidget *w) {
        x::Steps steps;
        bool sent = false;
        steps.then("iconified", [&] {
                if (!std::exchange(sent, true))
                    x::Tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(win->winId())});
                // The window watched is iconified with the main window (a
                // dialog is with its owner), as the user's iconify ends.
                return win->isMinimized() && !x::Exposed(win.get()) && !x::Exposed(w);
            })
            .then("restored", [&] {
                if (std::exchange(sent, false))
                    x::Tool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"),
                                                       QString::number(win->winId())});
                return !win->isMinimized() && x::Exposed(w) && Framed(w);
            });
        steps.run();
    }
};

TEST_P(XUnderWindowManagerUserMove, StaysWhereTheUserPutIt) {
    Start();
    if (GetParam().window == Moved::MainWindow) {
        if (GetParam().later) AnotherDialog();
        const QRect moved = Move(win.get());
        AnotherDialog();
        EXPECT_EQ(x::FrameOnScreen(win.get()).topLeft(), moved.topLeft()) << "after a later dialog";
        IconifyAndRestore(win.get());
        EXPECT_EQ(x::FrameOnScreen(win.get()).topLeft(), moved.topLeft()) << "after an iconify and a restore";
        return;
    }
    // The model data step, or the version box, which places itself at each
    // of its shows (the restore's among them) and must place nothing then.
    std::unique_ptr<QDialog> dialog;
    if (GetParam().window == Moved::Dialog) dialog = std::make_unique<DlgMKMDT>(win.get());
    else dialog = std::make_unique<DlgTitle>(win.get());
    QDialog &step = *dialog;
    QRect moved, afterBox, afterIcon;
    WhileShown(&step, [&] {
        platform::msgBoxScript().active = false;  // a real box over the dialog
        auto box = [&] {
            x::Inputs inputs;
            x::Steps steps;
            QWidget *shown = nullptr;
            steps.then("the box is framed", [&] {
                    shown = QApplication::activeModalWidget();
                    return shown && shown != &step && Framed(shown);
                })
                .then("Escape", [&] {
                    return inputs.closes(shown, "Escape", Qt::Key_Escape,
                                         [&] { return x::KeysTo(shown, QStringLiteral("Escape")); });
                });
            steps.start();
            platform::MsgBox(QStringLiteral("A later question."), platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Question"));
            EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
        };
        if (GetParam().later) box();
        moved = Move(&step);
        box();
        afterBox = x::FrameOnScreen(&step);
        IconifyAndRestore(&step);
        afterIcon = x::FrameOnScreen(&step);
    });
    EXPECT_EQ(afterBox.topLeft(), moved.topLeft()) << "after a later question";
    EXPECT_EQ(afterIcon.topLeft(), moved.topLeft()) << "after an iconify and a restore";
}

INSTANTIATE_TEST_SUITE_P(Moves, XUnderWindowManagerUserMove,
                         testing::Values(UserMove{Moved::MainWindow, false, false},
                                         UserMove{Moved::MainWindow, false, true},
                                         UserMove{Moved::MainWindow, true, false},
                                         UserMove{Moved::MainWindow, true, true}, UserMove{Moved::Dialog, false, false},
                                         UserMove{Moved::Dialog, false, true}, UserMove{Moved::Dialog, true, false},
                                         UserMove{Moved::Dialog, true, true},
                                         UserMove{Moved::VersionBox, false, false},
                                         UserMove{Moved::VersionBox, true, true}),
                         Name);

}  // namespace
