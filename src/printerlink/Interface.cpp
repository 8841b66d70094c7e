#include "printerlink/Interface.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/SharedData.h"

namespace vx {

namespace {
QChar parityLetter() { return QStringLiteral("NOE")[std::min<int>(Parity, 2)]; }
}  // namespace

QString SerialSettingsText() {
    return QString::number(Baud100) + "00," + parityLetter() + "," + QString::number(BitLen) + ",1";
}

QString InterfaceStatusText() {
    if (IfParallel == 1) return QStringLiteral("Interface=  LPT") + QString::number(PPort, 16).toUpper() + ":";
    return QStringLiteral("Interface=  COM") + QString::number(RPort, 16).toUpper() + ":  " +
           QString::number(Baud100) + "00bps " + parityLetter() + QString::number(BitLen) + "1" +
           (XonXoff ? "X" : "N");
}

void MnuViewInterfaceClick() { ShowStatus(InterfaceStatusText()); }

void MnuSetInterfaceClick() {
    Main *m = MainWin();
    if (Starting) {
        DlgFlag = false;
    } else {
        ShowStatus(QStringLiteral("Interface Set..."));
        // The interface dialog comes with the printer link; until then the
        // stored settings are applied as they stand.
        DlgFlag = false;
    }
    if (DlgFlag) return;
    if (IfParallel == 1) {
        m->MnuFileSendROMData->setEnabled(false);
        m->MnuFileGetROMData->setEnabled(false);
    } else {
        // The port is only configured here; it stays closed until an
        // operation opens it, so a missing device is no failure now.
        m->MSComm->close();
        m->MSComm->setSettings(SerialSettingsText());
        m->MSComm->setXonXoff(XonXoff == 1);
        m->MSComm->setPort(RPort);
        if (!RomFileName.isEmpty()) {
            m->MnuFileSendROMData->setEnabled(true);
            m->MnuFileGetROMData->setEnabled(true);
        }
    }
    MnuViewInterfaceClick();
}

}  // namespace vx
