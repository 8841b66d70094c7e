// The interface settings: their apply to the serial port and the status text.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vx {

// "19200,N,8,1" from the shared settings.
QString SerialSettingsText();
// "Interface=  COM1:  19200bps N81N" or "Interface=  LPT1:".
QString InterfaceStatusText();
// The port label of the NV user and test print dialogs, lines joined by
// CR LF: "COM1:", "19200 bps", "No Parity", "8 bits", "DTR/DSR " for the
// serial interface; "LPT1:", "", "No receive" for the parallel one.
QString PortLabelText();
// The port label itself: white, bordered, its lines centred.
QLabel *NewPortLabel(QWidget *parent, const QRect &geometry);
// Puts PortLabelText() on it.
void ShowPortLabel(QLabel *label);
// Set > Interface: shows the dialog unless starting, then applies.
void MnuSetInterfaceClick();
// View > Interface status.
void MnuViewInterfaceClick();

}  // namespace vx
