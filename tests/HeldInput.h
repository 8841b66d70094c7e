// A dialog whose step runs takes no user input of any kind. Sent from
// inside the step (a wait or progress step of it), as the window system
// delivers it: keys and input-method text to a box with the focus, Escape
// (the dialog's Escape shortcut), the menu key Alt+F, a click on a button,
// the close box. None of them may act.
#pragma once

#include "CloseBox.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QInputMethodEvent>

namespace vxtest {

// state() tells what the inputs would change (the box's content, the
// messages asked, ...); it must read the same after every input, and the
// dialog must stay open.
inline void ExpectTakesNoInput(QDialog *dlg, QWidget *box, const QString &imText, QAbstractButton *button,
                               const std::function<QString()> &state) {
    const QString before = state();
    auto expectNothing = [&](const char *input) {
        EXPECT_TRUE(dlg->isVisible()) << input << " closed " << dlg->metaObject()->className();
        EXPECT_EQ(state(), before) << input << " acted in " << dlg->metaObject()->className();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << input << " opened a popup";
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    };
    // A window system activates the modal dialog shown; the offscreen
    // platform may leave the window before it active.
    if (QApplication::activeWindow() != dlg) QApplication::setActiveWindow(dlg);
    box->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), box);
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_X);
    expectNothing("a key");
    QInputMethodEvent im;
    im.setCommitString(imText);
    QApplication::sendEvent(box, &im);
    expectNothing("input-method text");
    PressKey(Qt::Key_Escape);
    expectNothing("Escape");
    PressKey(Qt::Key_F, Qt::AltModifier);
    expectNothing("Alt+F");
    QTest::mouseClick(button, Qt::LeftButton);
    expectNothing("a click");
    PressCloseBox(dlg);
    expectNothing("the close box");
}

}  // namespace vxtest
