// Enter and Escape in the program's dialogs: one rule for all of them.
//
// Escape presses the dialog's cancel button (its Cancel, Close or STOP) and
// does nothing at all in a dialog that has none: a dialog that holds work and
// asks before it closes, or that closes only by its menu and its close box,
// is never closed by a stray Escape. Escape is taken in the shortcut pass,
// before the control with the focus sees it, so whichever control holds the
// focus cannot lose it: a menu bar keeps the focus after a menu command chosen
// by keys and would swallow the key. A control that claims Escape for itself
// in that pass still gets it first (the menu bar while one of its menus is
// being chosen, a list's cell editor). An open popup (a combo box's list, a
// menu, a completer) claims the key for itself: it closes, and only the next
// Escape acts for the dialog.
//
// Enter presses the dialog's default button and does nothing in a dialog that
// has none. It goes to the control with the focus first: a push button that
// has the focus answers it itself, a text box may take it for its own.
//
// A button is pressed only while it is shown and enabled, so a STOP shown only
// while a transfer runs answers the keys only then.
#pragma once

class QAbstractButton;
class QDialog;

namespace vx {

// Sets the rule on the dialog; either button may be nullptr (the key then
// does nothing). Call once, from the dialog's constructor.
void SetDialogKeys(QDialog *dialog, QAbstractButton *escapeButton, QAbstractButton *enterButton);

}  // namespace vx
