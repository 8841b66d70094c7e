// The message box seam: every box the program shows goes through MsgBox.
#pragma once

#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace vx::platform {

enum class Icon { None, Information, Exclamation, Critical };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct MsgBoxRecord {
    QString title, text;
    Icon icon;
    Buttons buttons;
};

// Shows a box whose second button (No / Cancel) is the default.
Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title);

struct MsgBoxScript {
    bool active = false;             // when true no real box is shown
    std::deque<Answer> answers;      // answers handed out in order; empty -> the default button
    std::vector<MsgBoxRecord> shown; // every box asked for
};
MsgBoxScript &msgBoxScript();

// The real box, never scripted: plain text, over parent (nullptr: over the
// window it asks for, see AskingWindow). The file dialog asks its own
// questions with it.
Answer ShowBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title);

}  // namespace vx::platform
