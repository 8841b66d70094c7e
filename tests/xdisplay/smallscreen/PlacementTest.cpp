// Windows larger than a small screen at a large scale: each lies with its top
// left corner on the screen's available area, so its title bar and menu bar
// can be reached; one that fits lies inside it. Places are read from the X
// server, as the screen shows them.
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "registration/DlgMKFDT.h"

#include <QMenuBar>
#include <QScreen>

using namespace vx;
namespace x = vxtest::x;

namespace {

// What the screen shows of a window's place, in the screen's pixels, and the
// available area there.
struct Placed {
    QPoint topLeft{-100000, -100000};
    QSize size;
    QRect area;
};

Placed ReadPlace(QWidget *w) {
    Placed p;
    p.topLeft = x::PlaceOnScreen(w);
    const qreal scale = w->devicePixelRatioF();
    p.size = (QSizeF(w->frameGeometry().size()) * scale).toSize();
    const QRect area = w->screen()->availableGeometry();
    p.area = QRect((QPointF(area.topLeft()) * scale).toPoint(), (QSizeF(area.size()) * scale).toSize());
    return p;
}

// The top left corner lies on the area; a window that fits lies inside it.
void ExpectOnScreen(const char *what, const Placed &p) {
    SCOPED_TRACE(what);
    EXPECT_GE(p.topLeft.x(), p.area.left());
    EXPECT_GE(p.topLeft.y(), p.area.top());
    if (p.size.width() <= p.area.width()) EXPECT_LE(p.topLeft.x() + p.size.width(), p.area.right() + 1);
    if (p.size.height() <= p.area.height()) EXPECT_LE(p.topLeft.y() + p.size.height(), p.area.bottom() + 1);
}

class XSmallScreen : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;
        // The main window, placed as the program places it at start.
        CentreOnScreen(win.get());
        win->show();
        x::Steps shown;
        shown.then("the main window is exposed", [&] { return x::Exposed(win.get()); });
        shown.start();
        while (!shown.done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        x::ToolkitSynced();
    }
    // Runs a dialog in its modal loop, reads its place once the X server has
    // exposed it, then closes it with close().
    Placed PlaceOfDialog(QDialog *dlg, const std::function<void()> &close) {
        Placed p;
        x::Steps steps;
        steps.then("the dialog is exposed", [&] {
                if (QApplication::activeModalWidget() != dlg || !x::Exposed(dlg)) return false;
                x::ToolkitSynced();
                p = ReadPlace(dlg);
                return true;
            })
            .then("the dialog is closed", [&] {
                close();
                return true;
            });
        steps.start();
        platform::ShowModal(dlg);
        EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
        EXPECT_FALSE(dlg->isVisible()) << "the dialog was left open";
        return p;
    }
};

TEST_F(XSmallScreen, TheMainWindowsTitleAndMenusLieOnTheScreen) {
    const Placed p = ReadPlace(win.get());
    ASSERT_TRUE(p.size.width() > p.area.width() || p.size.height() > p.area.height())
        << "the screen is not smaller than the main window";
    ExpectOnScreen("main window", p);
    const QPoint menus = win->menuBar()->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(menus.y(), win->screen()->availableGeometry().top()) << "the menu bar lies on the screen";
}

TEST_F(XSmallScreen, DialogsLieWithTheirTopLeftOnTheScreen) {
    {
        DlgUsage usage(win.get());  // placed over the main window
        const Placed p = PlaceOfDialog(&usage, [&] { usage.reject(); });
        ASSERT_TRUE(p.size.width() > p.area.width() || p.size.height() > p.area.height());
        ExpectOnScreen("Usage", p);
    }
    {
        vxtest::LoadShippedRegistration(dir.path());
        DlgMKFDT maker(win.get());  // placed in the middle of the screen
        const Placed p = PlaceOfDialog(&maker, [&] { maker.MnuFileClose->trigger(); });
        ASSERT_TRUE(p.size.width() > p.area.width() || p.size.height() > p.area.height());
        ExpectOnScreen("Edit/Make ROM Font Data", p);
    }
    {
        DlgTitle version(win.get());  // the version box, in the middle of the screen
        const Placed p = PlaceOfDialog(&version, [&] { version.CmdClose->click(); });
        ExpectOnScreen("Version", p);
    }
}

}  // namespace
