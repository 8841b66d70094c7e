// The main window's keys after a dialog of its command has closed, on a
// real display with no window manager: while the dialog is shown the user
// presses Ctrl+Q to the main window (the X server gives it the keyboard,
// the toolkit drops the key of a window a modal dialog blocks), then closes
// the dialog by a click on its Cancel. The main window takes the keyboard
// back: Ctrl+O opens File > Open.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/CommandGuard.h"
#include "core/DlgOpen.h"
#include "core/FileCont.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"

#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>

using namespace vx;
namespace x = vxtest::x;

namespace {

// Counts the key presses the X server has delivered to the program.
class XKeyPresses : public QAbstractNativeEventFilter {
public:
    XKeyPresses() { qApp->installNativeEventFilter(this); }
    ~XKeyPresses() override { qApp->removeNativeEventFilter(this); }
    int count() const { return count_; }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t *>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

struct DialogCase {
    const char *name;
    bool nvUser;  // NV User Registration; else Interface Set
};
void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

class XKeysAfterADialog : public vxtest::MainFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterSmallSet();
        RomData[1][FlagsRow] = "000F";  // a flash ROM ...
        RomData[1][PresenceRow][59] = QLatin1Char('1');
        RomData[1][60] = "001000";      // ... with an NV user area
        vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
        CurRom = 1;
        RomFileName = path("font.hex");
        ASSERT_TRUE(OpenRomFile());
        win->show();
    }
};

TEST_P(XKeysAfterADialog, CtrlOOpensFileOpenAfterTheDialogIsCancelledByAClick) {
    const DialogCase c = GetParam();
    QAction *item = c.nvUser ? win->MnuFileNVUserSet : win->MnuSetInterface;
    ASSERT_TRUE(item->isEnabled());
    platform::msgBoxScript().answers = {platform::Answer::Yes};  // Open: "Clear the data?"
    QPointer<QDialog> dlg;
    QPointer<QAbstractButton> cancel;
    QPointer<DlgOpen> open;
    XKeyPresses xkeys;
    int keysBefore = 0;
    bool focused = false;
    std::string opened = "nothing";
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the dialog has the focus", [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *nv = qobject_cast<DlgNVUsr *>(modal)) dlg = nv, cancel = nv->CmdCancel;
            if (auto *ifset = qobject_cast<DlgIFSet *>(modal)) dlg = ifset, cancel = ifset->CmdCancel;
            if (!dlg || !x::FocusWindow(dlg)) return false;
            inputs.watch(dlg);
            return true;
        })
        .then("Ctrl+Q is pressed to the main window", [&] {
            if (!focused) {
                // The X focus to the main window, as the user puts it there.
                x::Tool(QStringLiteral("xdotool"),
                        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(win->winId())});
                keysBefore = xkeys.count();
                x::Key(QStringLiteral("ctrl+q"));
                focused = true;
            }
            // Both keys have reached the program.
            return xkeys.count() >= keysBefore + 2;
        })
        .then("Cancel is clicked", [&] {
            return inputs.closes(dlg, "the click on Cancel", 0, [&] {
                x::Click(cancel);
                return true;
            });
        })
        .then("the command has ended", [&] { return !CommandGuard::Busy() && win->MnuFileOpen->isEnabled(); })
        .then("Ctrl+O is pressed and File > Open shown", [&] {
            if (!inputs.handled("Ctrl+O", Qt::Key_O, [] {
                    x::Key(QStringLiteral("ctrl+o"));
                    return true;
                }))
                return false;
            // The key has been handled: File > Open has started by now (it
            // holds the other commands until it ends), or nothing has.
            if (!CommandGuard::Busy()) return true;
            open = qobject_cast<DlgOpen *>(QApplication::activeModalWidget());
            if (open) opened = "File > Open";
            return open != nullptr;
        });
    steps.then("File > Open is cancelled", [&] {
        if (!open) return true;  // nothing opened: the test has failed below
        if (!x::FocusWindow(open)) return false;
        inputs.watch(open);
        return inputs.closes(open, "the click on Open's Cancel", 0, [&] {
                   x::Click(open->CmdCancel);
                   return true;
               });
    });
    steps.start();
    item->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_EQ(inputs.closedOn(), "the click on Open's Cancel");
    EXPECT_EQ(opened, "File > Open") << "Ctrl+O after the dialog closed";
    EXPECT_TRUE(win->isVisible()) << "the Ctrl+Q the toolkit dropped did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, XKeysAfterADialog,
                         ::testing::Values(DialogCase{"InterfaceSet", false}, DialogCase{"NvUserRegistration", true}),
                         [](const ::testing::TestParamInfo<DialogCase> &i) { return std::string(i.param.name); });

}  // namespace
