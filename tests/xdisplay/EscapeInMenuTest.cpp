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

// Uses a real display. The checks drive the open editor through the X server.
class XEscapeInMenu : public vxtest::MainFixture {};

TEST_F(XEscapeInMenu, TheDotEditorsSetMenuClosesAndTheEditorStays) {
    // Registers and opens a ROM file for set 1 so that the dot editor has a font to edit.
    vxtest::RegisterSmallSet();
    vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
    CurRom = 1;
    RomFileName = path("font.hex");
    ASSERT_TRUE(OpenRomFile());
    DlgParam = QStringLiteral("Alphanumeric  41h");
    win->show();
    DlgEdit dlg(win.get());
    QPointer<QWidget> menu;
    bool opened = false;
    x::Inputs inputs;
    inputs.watch(&dlg);
    x::Steps steps;
    steps.then("the editor has the focus", [&] { return x::FocusWindow(&dlg); })
        .then("its Set menu is open", [&] {
            // opened makes sure alt+s is sent only once while the step waits for the menu to be
            // exposed.
            if (!opened) {
                x::Key(QStringLiteral("alt+s"));
                opened = true;
            }
            menu = QApplication::activePopupWidget();
            return qobject_cast<QMenu *>(menu.data()) && x::Exposed(menu);
        })
        .then("Escape has been taken in the menu",
              [&] { return inputs.handled("Escape in the menu", Qt::Key_Escape, [] { x::Key("Escape"); return true; }); })
        .then("the menu has closed", [&] { return !menu || !menu->isVisible(); })
        .then("the editor's Cancel is clicked", [&] {
            // 0 as the key because Cancel is pressed by a mouse click, not by a key. The dialog
            // must close on this click, not on the earlier Escape.
            return inputs.closes(&dlg, "the click on Cancel", 0, [&] {
                x::Click(dlg.CmdCancel);
                return true;
            });
        });
    steps.start();
    // Blocks until the steps close the editor.
    platform::ShowModal(&dlg);
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "the click on Cancel");
}

}  // namespace
