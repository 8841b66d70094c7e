// The modal show seam: every dialog the program shows modally goes through ShowModal.
#pragma once

#include <functional>

class QDialog;

namespace vx::platform {

// Every dialog is shown through here; tests install a driver that works the
// dialog and closes it.
void ShowModal(QDialog *dlg);
using ModalDriver = std::function<void(QDialog *)>;
void SetModalDriver(ModalDriver driver);  // empty -> exec()
bool HasModalDriver();

// Asked before ShowModal or CommonDlg opens a window for the user; when it
// returns false the window does not open: ShowModal returns at once (the
// dialog keeps what its load set, as if it was cancelled unseen) and
// CommonDlg as cancelled. Empty: every window opens.
using OpenGate = std::function<bool()>;
void SetOpenGate(OpenGate gate);
bool MayOpenWindow();

}  // namespace vx::platform
