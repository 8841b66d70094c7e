/*
 * Shows plain-text message boxes or, while a test script is active, records each request and
 * answers it from the script's queue. MsgBox chooses between the two paths; ShowBox builds the
 * toolkit box, maps the icon and button set onto it, and runs it through ExecModal under a normal
 * pointer.
 */
#include "MessageBox.h"

#include "AskingWindow.h"

#include <QMessageBox>

namespace vx::platform {

MsgBoxScript &msgBoxScript() {
    static MsgBoxScript s;
    return s;
}

Answer ShowBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Texts name files and carry names and bytes from outside: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    int r;
    {
        const NormalPointer pointer;  // a long operation may hold the hourglass
        // With a null parent, as MsgBox passes, ExecModal makes the box stand over the asking
        // window.
        r = ExecModal(&box);
    }
    switch (r) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, such as a box closed without one of its buttons, counts as the cautious
    // answer: No, Cancel, or Ok for a lone Ok.
    default: return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
    }
}

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title) {
    auto &s = msgBoxScript();
    if (s.active) {
        s.shown.push_back({title, text, icon, buttons});
        if (!s.answers.empty()) {
            Answer a = s.answers.front();
            s.answers.pop_front();
            return a;
        }
        // With the queue empty, a scripted box gets what its default button in ShowBox would give.
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        }
        return Answer::Ok;
    }
    return ShowBox(nullptr, text, buttons, icon, title);
}

}  // namespace vx::platform
