// The modal show seam: every dialog the program shows modally goes through
// ShowModal, which runs the dialog in its modal loop (exec()).
//
// Tests install a driver that works the dialog as its user would. The dialog
// still runs in its real modal loop: the driver is called from inside that
// loop, once the dialog is shown and active, presses its buttons and sends
// keys to its controls, and closes it as a user does (its Close, Cancel or
// OK, or its close box). A dialog the driver shows in turn runs in a nested
// loop of its own, with the same driver. A dialog still open when its driver
// returns is reported to the left-open hook, naming the dialog, and then
// rejected (hidden, if it refuses) so that its loop returns. A loop watch,
// when set, bounds each driven loop, so a loop that never ends (a driver
// waiting for a dialog that never closes) ends the test rather than hanging
// it.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;

namespace vx::platform {

void ShowModal(QDialog *dlg);
using ModalDriver = std::function<void(QDialog *)>;
void SetModalDriver(ModalDriver driver);  // empty -> exec() alone

// A dialog as the test hooks name it: its class name and window title.
QString ModalDialogName(const QDialog *dlg);

// Told of each dialog still open when its driver returned.
using ModalLeftOpenHook = std::function<void(const QString &dialog)>;
void SetModalLeftOpenHook(ModalLeftOpenHook hook);

// Called as each driven loop starts; what it returns is held until the loop
// has returned.
using ModalLoopWatch = std::function<std::shared_ptr<void>(const QString &dialog)>;
void SetModalLoopWatch(ModalLoopWatch watch);

// Asked before ShowModal or CommonDlg opens a window for the user; when it
// returns false the window does not open: ShowModal returns at once (the
// dialog keeps what its load set, as if it was cancelled unseen) and
// CommonDlg as cancelled. Empty: every window opens.
using OpenGate = std::function<bool()>;
void SetOpenGate(OpenGate gate);
bool MayOpenWindow();

}  // namespace vx::platform
