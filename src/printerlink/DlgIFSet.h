// The interface settings dialog: serial port, speed, parity, bits and flow
// control, or the parallel port. Set stores all seven settings.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vx {

// The baud rate list: item texts and the Baud100 each stands for.
constexpr int kBaudItems = 12;
QString BaudItemText(int index);
int BaudOfItem(int index);
// The list position of a Baud100 value, -1 when the list has none.
int BaudItemOf(int baud100);

class DlgIFSet : public QDialog {
    Q_OBJECT
public:
    explicit DlgIFSet(QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> OptInterface{};
    QGroupBox *FraSerial, *FraParallel;
    QComboBox *CboRPort, *CboRBaud, *CboRParity, *CboRBitLen, *CboRCont, *CboPPort;
    QLabel *LblStopBit, *LblNote;
    QPushButton *CmdReset, *CmdCancel, *CmdSet;

    void Reset();
    void Set();

private:
    // Selects the item standing for value; a value the list does not offer
    // (a port number from the settings file) gets an item of its own, so the
    // dialog shows it and Set keeps it.
    void selectPort(QComboBox *box, const char *prefix, int number);
};

}  // namespace vx
