/*
 * Turns the shared interface settings into text for the serial port, the status line and the port
 * label, and applies them from the Set > Interface menu. Port numbers are shown in upper-case hex,
 * and Baud100 counts hundreds of bits per second.
 */
#include "printerlink/Interface.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "printerlink/DlgIFSet.h"
#include "platform/Platform.h"

#include <QLabel>

namespace vx {

namespace {
// Parity 0 gives N, 1 gives O, and 2 or more gives E.
QChar parityLetter() { return QStringLiteral("NOE")[std::min<int>(Parity, 2)]; }
}  // namespace

QString SerialSettingsText() {
    // Baud100 192, Parity 0 and BitLen 8 give "19200,N,8,1"; the stop bits are always 1.
    return QString::number(Baud100) + "00," + parityLetter() + "," + QString::number(BitLen) + ",1";
}

QString InterfaceStatusText() {
    if (IfParallel == 1) return QStringLiteral("Interface=  LPT") + QString::number(PPort, 16).toUpper() + ":";
    return QStringLiteral("Interface=  COM") + QString::number(RPort, 16).toUpper() + ":  " +
           QString::number(Baud100) + "00bps " + parityLetter() + QString::number(BitLen) + "1" +
           (XonXoff ? "X" : "N");
}

QString PortLabelText() {
    if (IfParallel == 1)
        return QStringLiteral("LPT") + QString::number(PPort, 16).toUpper() + ":\r\n\r\nNo receive";
    // The text is cut into four-character slices and trimmed: Parity 0 gives "No", 1 gives "Odd",
    // and 2 or more gives "Even".
    const QString parity = QStringLiteral("  No OddEven").mid(4 * std::min<int>(Parity, 2), 4).trimmed();
    // Only XonXoff equal to 1 picks XON/XOFF; any other value gives "DTR/DSR " with its trailing
    // space, while the status text tests XonXoff only for non-zero.
    const QString control = QStringLiteral("DTR/DSR XON/XOFF").mid(8 * (XonXoff == 1 ? 1 : 0), 8);
    return QStringLiteral("COM") + QString::number(RPort, 16).toUpper() + ":\r\n" + QString::number(Baud100) +
           "00 bps\r\n" + parity + " Parity\r\n" + QString::number(BitLen) + " bits\r\n" + control;
}

QLabel *NewPortLabel(QWidget *parent, const QRect &geometry) {
    auto *l = new PlainLabel(parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::white);
    l->setPalette(pal);
    return l;
}

// The label's lines are separated by LF alone.
void ShowPortLabel(QLabel *label) { label->setText(PortLabelText().replace(QLatin1String("\r\n"), QLatin1String("\n"))); }

void MnuViewInterfaceClick() { ShowStatus(InterfaceStatusText()); }

void MnuSetInterfaceClick() {
    Main *m = MainWin();
    // While starting, no dialog is shown and the saved settings are applied as they are.
    if (Starting) {
        DlgFlag = false;
    } else {
        ShowStatus(QStringLiteral("Interface Set..."));
        DlgIFSet dlg(m);
        platform::ShowModal(&dlg);
    }
    // A DlgFlag left true by the dialog skips the apply and the status text.
    if (DlgFlag) return;
    if (IfParallel == 1) {
        // Both ROM transfer menu items are disabled while the parallel interface is chosen.
        m->MnuFileSendROMData->setEnabled(false);
        m->MnuFileGetROMData->setEnabled(false);
    } else {
        // The port is only configured here; it stays closed until an
        // operation opens it, so a missing device is no failure now.
        m->MSComm->close();
        m->MSComm->setSettings(SerialSettingsText());
        m->MSComm->setXonXoff(XonXoff == 1);
        m->MSComm->setPort(RPort);
        m->MSComm->clearBuffers();
        // With no ROM file name set, the menu items are left as they were.
        if (!RomFileName.isEmpty()) {
            m->MnuFileSendROMData->setEnabled(true);
            m->MnuFileGetROMData->setEnabled(true);
        }
    }
    MnuViewInterfaceClick();
}

}  // namespace vx
