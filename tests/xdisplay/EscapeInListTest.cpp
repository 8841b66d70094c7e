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
    bool openAfterFirst = false, clicked = false, pressed = false;
    x::KeyLog keys;
    int releasedBefore = 0;
    x::Steps steps;
    steps.then("the dialog has the focus", [&] {
            dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            list = dlg ? c.list(dlg) : nullptr;
            return list && x::FocusWindow(dlg);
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
        .then("Escape has been pressed and let go in the list", [&] {
            if (!pressed) {
                releasedBefore = keys.released(Qt::Key_Escape);
                x::Key(QStringLiteral("Escape"));
                pressed = true;
            }
            if (keys.released(Qt::Key_Escape) == releasedBefore) return false;
            openAfterFirst = dlg && dlg->isVisible();
            return true;
        })
        .then("the list has closed", [&] { return !popup || !popup->isVisible(); })
        .then("Escape again in the dialog", [&] {
            if (!dlg) return true;  // closed by the first Escape: nothing to press
            EXPECT_EQ(list->currentText(), chosen) << "the choice stays";
            return x::KeysTo(dlg, QStringLiteral("Escape"));
        });
    QAction *command = win.get()->*c.command;
    ASSERT_TRUE(command->isEnabled());
    steps.start();
    command->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_TRUE(openAfterFirst) << "the first Escape closed the dialog with the list";
    EXPECT_FALSE(dlg) << "the second Escape left the dialog open";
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
