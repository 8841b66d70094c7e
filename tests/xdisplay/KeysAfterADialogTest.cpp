// The keyboard after a modal window of the program has closed by a click, on
// a real display with no window manager: the window it stood over takes the
// keyboard back, as the X server holds it and as the toolkit knows it.
//
// Over the main window (a dialog, a message box, a file dialog): while the
// window is shown the user presses Ctrl+Q to the main window (the X server
// gives it the keyboard, the toolkit drops the key of a window a modal
// window blocks), then closes the window by a click on its Cancel (No). The
// main window holds the X focus, and Ctrl+O starts File > Open.
//
// Over a dialog (a message box over Font Convert, the file dialog's own box
// over the file dialog): the dialog under the box holds the X focus, the
// toolkit makes it active, and Escape closes it.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"
#include "XWindowState.h"

#include "core/CommandGuard.h"
#include "core/DlgFConv.h"
#include "core/FileCont.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <xcb/xcb.h>

using namespace vx;
namespace x = vxtest::x;

namespace {

// The button that cancels a modal window of a kind, once the window is
// shown and exposed; nullptr for a window of another kind.
QAbstractButton *DialogCancel(QWidget *w) {
    if (auto *nv = qobject_cast<DlgNVUsr *>(w)) return nv->CmdCancel;
    if (auto *ifset = qobject_cast<DlgIFSet *>(w)) return ifset->CmdCancel;
    return nullptr;
}
QAbstractButton *BoxNo(QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    return box ? box->button(QMessageBox::No) : nullptr;
}
QAbstractButton *FileDialogCancel(QWidget *w) {
    auto *fd = qobject_cast<QFileDialog *>(w);
    auto *buttons = fd ? fd->findChild<QDialogButtonBox *>() : nullptr;
    return buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
}

// The shown modal window over another, once the X server has exposed it.
QWidget *ShownModal(QWidget *over) {
    QWidget *w = QApplication::activeModalWidget();
    return w && w != over && x::Exposed(w) ? w : nullptr;
}

// A set open from a flash ROM with an NV user area: New and Open ask to
// clear it, and every command of the cases is offered.
class XKeysAfterAWindow : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::msgBoxScript().active = false;      // real message boxes
        platform::fileDialogScript().active = false;  // and the real file dialog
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

struct MainCase {
    const char *name;
    QAction *vx::Main::*command;
    QAbstractButton *(*cancel)(QWidget *window);
};
void PrintTo(const MainCase &c, std::ostream *os) { *os << c.name; }

class XKeysAfterADialog : public XKeysAfterAWindow, public ::testing::WithParamInterface<MainCase> {};

TEST_P(XKeysAfterADialog, CtrlOOpensFileOpenAfterTheDialogIsCancelledByAClick) {
    const MainCase c = GetParam();
    QAction *item = win.get()->*c.command;
    ASSERT_TRUE(item->isEnabled());
    QPointer<QWidget> dlg;
    QPointer<QAbstractButton> cancel;
    QPointer<QMessageBox> question;
    x::XKeyPresses xkeys;
    int keysBefore = 0;
    bool focused = false;
    xcb_window_t focusAfter = XCB_NONE;
    std::string opened = "nothing";
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the window has the focus", [&] {
            dlg = ShownModal(nullptr);
            cancel = dlg ? c.cancel(dlg) : nullptr;
            if (!cancel || !x::FocusWindow(dlg)) return false;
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
        .then("the X focus is read", [&] {
            // What the program asked of the X server as the window closed has
            // been carried out.
            x::ToolkitSynced();
            focusAfter = x::InputFocus();
            return true;
        })
        .then("Ctrl+O is pressed and File > Open asks first", [&] {
            // Keys pressed with the focus elsewhere would reach no window of
            // the program: the test has failed below.
            if (focusAfter != xcb_window_t(win->winId())) return true;
            if (!inputs.handled("Ctrl+O", Qt::Key_O, [] {
                    x::Key(QStringLiteral("ctrl+o"));
                    return true;
                }))
                return false;
            // The key has been handled: File > Open has started by now (it
            // holds the other commands until it ends), or nothing has.
            if (!CommandGuard::Busy()) return true;
            question = qobject_cast<QMessageBox *>(ShownModal(nullptr));
            if (question) opened = "File > Open";
            return question != nullptr;
        })
        .then("File > Open's question is answered No", [&] {
            if (!question) return true;  // nothing asked: the test has failed below
            if (!x::FocusWindow(question)) return false;
            inputs.watch(question);
            return inputs.closes(question, "the click on No", 0, [&] {
                x::Click(question->button(QMessageBox::No));
                return true;
            });
        });
    steps.start();
    item->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_EQ(focusAfter, xcb_window_t(win->winId())) << "the X focus on the main window after the close";
    EXPECT_EQ(opened, "File > Open") << "Ctrl+O after the window closed";
    if (question) EXPECT_EQ(inputs.closedOn(), "the click on No");
    EXPECT_TRUE(win->isVisible()) << "the Ctrl+Q the toolkit dropped did not end the program";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, XKeysAfterADialog,
    ::testing::Values(MainCase{"InterfaceSet", &vx::Main::MnuSetInterface, DialogCancel},
                      MainCase{"NvUserRegistration", &vx::Main::MnuFileNVUserSet, DialogCancel},
                      MainCase{"NewsQuestion", &vx::Main::MnuFileNew, BoxNo},
                      MainCase{"ReadFontDatasFileDialog", &vx::Main::MnuFileReadFont, FileDialogCancel}),
    [](const ::testing::TestParamInfo<MainCase> &i) { return std::string(i.param.name); });

// A box over a dialog, answered by a click: the dialog under it takes the
// keyboard back.
struct BoxCase {
    const char *name;
    bool fileDialog;  // the file dialog's own box over Read Font data's file dialog; else Convert's question
};
void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class XKeysAfterABoxOverADialog : public XKeysAfterAWindow, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(XKeysAfterABoxOverADialog, TheDialogUnderTheBoxTakesTheKeyboardBack) {
    const BoxCase c = GetParam();
    if (!c.fileDialog) {
        // Font Convert's own file dialogs are not the point here.
        vxtest::WriteFile(path("base.a"), "; base\r\nDB 00h,00h\r\n");
        auto &files = platform::fileDialogScript();
        files.active = true;
        files.paths = {path("base.a"), path("new.a")};
    }
    QPointer<QWidget> dlg;
    QPointer<QMessageBox> box;
    bool acted = false, refocused = false;
    xcb_window_t focusAfter = XCB_NONE, dialogWindow = XCB_NONE;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the dialog has the focus", [&] {
            dlg = ShownModal(nullptr);
            if (!dlg || !x::FocusWindow(dlg)) return false;
            dialogWindow = xcb_window_t(dlg->winId());
            return c.fileDialog ? qobject_cast<QFileDialog *>(dlg) != nullptr : qobject_cast<DlgFConv *>(dlg) != nullptr;
        })
        .then("the box is asked for", [&] {
            if (!acted) {
                if (c.fileDialog) {
                    x::Type(QStringLiteral("missing.a"));
                    x::Key(QStringLiteral("Return"));
                } else {
                    auto *convert = static_cast<DlgFConv *>(dlg.data());
                    x::Click(convert->CmdBaseFile);
                    x::Click(convert->CmdNewFile);
                }
                acted = true;
            }
            if (c.fileDialog) return true;
            auto *convert = static_cast<DlgFConv *>(dlg.data());
            if (!convert->CmdConvert->isEnabled() || !x::FocusWindow(dlg)) return false;
            x::Click(convert->CmdConvert);
            return true;
        })
        .then("the box has the focus", [&] {
            box = qobject_cast<QMessageBox *>(ShownModal(dlg));
            if (!box || !x::FocusWindow(box)) return false;
            inputs.watch(box);
            return true;
        })
        .then("the box is answered by a click", [&] {
            QAbstractButton *answer = box->button(c.fileDialog ? QMessageBox::Ok : QMessageBox::Cancel);
            return inputs.closes(box, "the click on the box", 0, [&] {
                x::Click(answer);
                return true;
            });
        })
        .then("the dialog is the modal window again", [&] {
            if (box || QApplication::activeModalWidget() != dlg) return false;
            x::ToolkitSynced();
            focusAfter = x::InputFocus();
            inputs.watch(dlg);
            return true;
        })
        .then("the toolkit makes the dialog active", [&] {
            // As the X focus comes to it; with the focus elsewhere (the test
            // has failed below) nothing comes.
            return focusAfter != dialogWindow || QApplication::activeWindow() == dlg;
        })
        .then("Escape closes the dialog", [&] {
            // With the keyboard elsewhere (the test has failed below) the
            // user gives the dialog the focus first.
            if (!refocused && focusAfter != xcb_window_t(dlg->winId()))
                x::Tool(QStringLiteral("xdotool"),
                        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dlg->winId())});
            refocused = true;
            return inputs.closes(dlg, "Escape", Qt::Key_Escape, [] {
                x::Key(QStringLiteral("Escape"));
                return true;
            });
        });
    steps.start();
    if (c.fileDialog) win->MnuFileReadFont->trigger();
    else win->MnuToolFontConvert->trigger();
    while (!steps.done()) QTest::qWait(5);  // bounded by the steps' watchdog
    EXPECT_EQ(inputs.closedOn(), "Escape");
    EXPECT_EQ(focusAfter, dialogWindow) << "the X focus on the dialog under the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, XKeysAfterABoxOverADialog,
                         ::testing::Values(BoxCase{"FontConvertsQuestion", false},
                                           BoxCase{"TheFileDialogsFileNotFound", true}),
                         [](const ::testing::TestParamInfo<BoxCase> &i) { return std::string(i.param.name); });

}  // namespace
