// Escape in a dialog's open menu, pressed on a real display: the menu closes
// and the dialog stays; the dialog's own Escape button is not pressed.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/FileCont.h"
#include "fonttable/DlgEdit.h"

#include <QMenu>
#include <QMenuBar>

using namespace vx;
namespace x = vxtest::x;

namespace {

class XEscapeInMenu : public vxtest::MainFixture {};

TEST_F(XEscapeInMenu, TheDotEditorsSetMenuClosesAndTheEditorStays) {
    vxtest::RegisterSmallSet();
    vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
    CurRom = 1;
    RomFileName = path("font.hex");
    ASSERT_TRUE(OpenRomFile());
    DlgParam = QStringLiteral("Alphanumeric  41h");
    win->show();
    DlgEdit dlg(win.get());
    QPointer<QWidget> menu;
    bool opened = false, pressed = false, cancelled = false, openAfterEscape = false;
    x::KeyLog keys;
    int releasedBefore = 0;
    x::Steps steps;
    steps.then("the editor has the focus", [&] { return x::FocusWindow(&dlg); })
        .then("its Set menu is open", [&] {
            if (!opened) {
                x::Key(QStringLiteral("alt+s"));
                opened = true;
            }
            menu = QApplication::activePopupWidget();
            return qobject_cast<QMenu *>(menu.data()) && x::Exposed(menu);
        })
        .then("Escape has been pressed and let go in the menu", [&] {
            if (!pressed) {
                releasedBefore = keys.released(Qt::Key_Escape);
                x::Key(QStringLiteral("Escape"));
                pressed = true;
            }
            if (keys.released(Qt::Key_Escape) == releasedBefore) return false;
            openAfterEscape = dlg.isVisible();
            return true;
        })
        .then("the menu has closed", [&] { return !menu || !menu->isVisible(); })
        .then("the editor's Cancel is clicked", [&] {
            if (!dlg.isVisible()) return true;  // closed already: the check below fails
            x::Click(dlg.CmdCancel);
            cancelled = true;
            return true;
        });
    steps.start();
    platform::ShowModal(&dlg);
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_TRUE(openAfterEscape) << "the Escape that closed the menu closed the editor too";
    EXPECT_TRUE(cancelled) << "the editor closed before its Cancel was clicked";
    EXPECT_FALSE(dlg.isVisible()) << "Cancel left the editor open";
}

}  // namespace
