// The interface settings: their apply to the serial port and the status text.
#pragma once

#include <QString>

namespace vx {

// "19200,N,8,1" from the shared settings.
QString SerialSettingsText();
// "Interface=  COM1:  19200bps N81N" or "Interface=  LPT1:".
QString InterfaceStatusText();
// Set > Interface: shows the dialog unless starting, then applies.
void MnuSetInterfaceClick();
// View > Interface status.
void MnuViewInterfaceClick();

}  // namespace vx
