// A question or a file dialog that comes up while a long operation holds the
// hourglass shows the normal pointer, as the screen shows it where the
// pointer lies; once it is answered the hourglass is back.
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include <QFileDialog>
#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

struct AskCase {
    const char *name;
    bool fileDialog;  // false: a message box
};
void PrintTo(const AskCase &c, std::ostream *os) { *os << c.name; }

class XBusyPointer : public vxtest::MainFixture, public ::testing::WithParamInterface<AskCase> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;
        platform::fileDialogScript().active = false;
        win->show();
    }
    void TearDown() override {
        SetHourglass(false);
        MainFixture::TearDown();
    }
    // The pointer the screen shows over the middle of a window, once the
    // X server has carried out what the toolkit asked for so far.
    static x::Pointer PointerOver(QWidget *w) {
        x::PointAt(w->mapToGlobal(w->rect().center()));
        x::ToolkitSynced();
        return x::ShownPointer();
    }
};

TEST_P(XBusyPointer, TheQuestionShowsTheNormalPointerAndTheHourglassComesBack) {
    const AskCase c = GetParam();
    x::Pointer normal, busy, overQuestion, after;
    x::Steps before;
    before.then("the main window is exposed", [&] {
        if (!x::Exposed(win.get())) return false;
        normal = PointerOver(win.get());
        return true;
    });
    before.start();
    while (!before.done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    SetHourglass(true);  // a long operation runs
    busy = PointerOver(win.get());

    QPointer<QWidget> asked;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the question is shown", [&] {
            QWidget *modal = QApplication::activeModalWidget();
            const bool kind = c.fileDialog ? bool(qobject_cast<QFileDialog *>(modal))
                                           : bool(qobject_cast<QMessageBox *>(modal));
            if (!kind || !x::Exposed(modal)) return false;
            asked = modal;
            inputs.watch(asked);
            overQuestion = PointerOver(asked);
            return true;
        })
        .then("Escape", [&] {
            return inputs.closes(asked, "Escape", Qt::Key_Escape,
                                 [&] { return x::KeysTo(asked, QStringLiteral("Escape")); });
        });
    steps.start();
    if (c.fileDialog) {
        platform::FileDialogRequest req;
        req.title = QStringLiteral("Busy");
        req.filter = QStringLiteral("ROM File (*.hex)|*.hex");
        req.initDir = dir.path();
        platform::CommonDlg(req);
    } else {
        platform::MsgBox(QStringLiteral("Failed to saving the data in the file."), platform::Buttons::Ok,
                         platform::Icon::Information, QStringLiteral("ERROR!"));
    }
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "Escape") << "the question closed on Escape";
    after = PointerOver(win.get());  // the operation goes on

    ASSERT_FALSE(normal.empty());
    ASSERT_FALSE(busy == normal) << "the hourglass shows while the operation runs";
    EXPECT_TRUE(overQuestion == normal) << "the normal pointer over the question";
    EXPECT_TRUE(after == busy) << "the hourglass is back once the question is answered";
}

INSTANTIATE_TEST_SUITE_P(Ask, XBusyPointer,
                         ::testing::Values(AskCase{"MessageBox", false}, AskCase{"FileDialog", true}),
                         [](const ::testing::TestParamInfo<AskCase> &i) { return std::string(i.param.name); });

}  // namespace
