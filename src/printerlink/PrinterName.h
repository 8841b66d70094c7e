// View > Printer Name: the system printer's driver, paper size and device
// in the status bar.
#pragma once

#include <QString>

namespace vx {

// The name shown for a paper size code ("A4 (210x297mm)", "envelope",
// "User define", "Other paper", ...).
QString PaperSizeName(int code);

// Shows the driver, then the paper size, then the device name, a second apart.
void ShowPrinterName();

}  // namespace vx
