// Escape in a dialog's open drop-down list, pressed on a real display: the
// list closes and the dialog stays as it was; the next Escape acts for the
// dialog as its key rule says (it presses Close or Cancel).
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/DlgOpen.h"
#include "registration/DlgMKMDT.h"
#include "registration/DlgVData.h"

#include <QComboBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

struct ListCase {
    const char *name;
    QAction *vx::Main::*command;
    std::function<QComboBox *(QDialog *)> list;  // nullptr: not this dialog
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class XEscapeInList : public vxtest::MainFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::LoadShippedRegistration(dir.path());
        ASSERT_GT(ModelCount, 1);
        win->SetToolMenuVisible(true);
        win->show();
    }
};

TEST_P(XEscapeInList, ClosesTheListOnlyAndTheNextEscapeTheDialog) {
    const ListCase c = GetParam();
    QPointer<QDialog> dlg;
    QComboBox *list = nullptr;
    QPointer<QWidget> popup;
    QString chosen;
    bool clicked = false;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the dialog has the focus", [&] {
            dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            list = dlg ? c.list(dlg) : nullptr;
            if (!list || !x::FocusWindow(dlg)) return false;
            inputs.watch(dlg);
            return true;
        })
        .then("the list is open", [&] {
            if (!clicked) {
                chosen = list->currentText();
                x::Click(list);
                clicked = true;
            }
            popup = QApplication::activePopupWidget();
            return x::Exposed(popup);
        })
        .then("the first Escape has been taken in the list",
              [&] { return inputs.handled("the first Escape", Qt::Key_Escape, [] { x::Key("Escape"); return true; }); })
        .then("the list has closed", [&] { return !popup || !popup->isVisible(); })
        .then("Escape again in the dialog", [&] {
            if (!dlg) return true;  // closed by the first Escape: the check below fails
            EXPECT_EQ(list->currentText(), chosen) << "the choice stays";
            return inputs.closes(dlg, "the second Escape", Qt::Key_Escape,
                                 [&] { return x::KeysTo(dlg, QStringLiteral("Escape")); });
        });
    QAction *command = win.get()->*c.command;
    ASSERT_TRUE(command->isEnabled());
    steps.start();
    command->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    // The dialog belongs to the command's handler, gone by now: what closed
    // it was seen as it was hidden.
    EXPECT_EQ(inputs.closedOn(), "the second Escape");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, XEscapeInList,
    ::testing::Values(
        ListCase{"OpenModelList", &vx::Main::MnuFileOpen,
                 [](QDialog *d) -> QComboBox * {
                     auto *o = qobject_cast<DlgOpen *>(d);
                     return o ? o->CboModel : nullptr;
                 }},
        ListCase{"MakeRomDataEditRom", &vx::Main::MnuToolMakeROMData,
                 [](QDialog *d) -> QComboBox * {
                     auto *m = qobject_cast<DlgMKMDT *>(d);
                     return m ? m->CboEditROM : nullptr;
                 }},
        ListCase{"ViewOfRomDataList", &vx::Main::MnuToolViewROMData,
                 [](QDialog *d) -> QComboBox * {
                     auto *v = qobject_cast<DlgVData *>(d);
                     return v ? v->CboROMData : nullptr;
                 }}),
    [](const ::testing::TestParamInfo<ListCase> &i) { return std::string(i.param.name); });

}  // namespace
