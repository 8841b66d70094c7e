// Behaviour shared by the editors' list and name boxes.
#pragma once

class QLineEdit;
class QListWidget;
class QString;

namespace vx {

// Keeps a line of the list selected: a Ctrl click on the selected line would
// otherwise leave none, while the editor still acts on the current row.
void KeepOneLineSelected(QListWidget *list);

// A name box whose typing stops at maxTyped characters, while a longer stored
// name set with ShowLimitedName is shown whole: it may be shortened, never
// lengthened, so a Set that leaves it alone keeps it as it was.
void LimitTypedLength(QLineEdit *box, int maxTyped);
void ShowLimitedName(QLineEdit *box, int maxTyped, const QString &name);

// A box that takes no line break of any kind (the name rule's): typing or
// pasting a text that holds one leaves the box as it was.
void RefuseLineBreaks(QLineEdit *box);

}  // namespace vx
