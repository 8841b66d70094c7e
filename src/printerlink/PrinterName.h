// View > Printer Name: the system printer's driver, paper size and device
// in the status bar.
#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// The name shown for a paper size code ("A4 (210x297mm)", "envelope",
// "User define", "Other paper", ...).
QString PaperSizeName(int code);

// The three status texts for a printer: driver, paper size, device.
QStringList PrinterNameTexts(const QString &driver, int paperCode, const QString &device);

// Shows the driver, then the paper size, then the device name, a second apart.
void ShowPrinterName();

}  // namespace vx
