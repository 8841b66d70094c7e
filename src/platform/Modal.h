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

}  // namespace vx::platform
