/*
 * Builds the fixed Interface Set dialog and loads the shared interface settings into its lists
 * when constructed. Set writes every list back to the shared settings and accepts. Reset only
 * moves the lists to their defaults, and Cancel rejects without storing anything. The baud list
 * maps an item position to a Baud100 value. Port lists show port numbers in hexadecimal, and
 * portOfItem reads them back the same way.
 */
#include "printerlink/DlgIFSet.h"

#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"

namespace vx {

namespace {
struct BaudItem {
    const char *text;
    int baud100;
};
// Baud100 is the rate in hundreds, so 192 is 19200 bps; BaudOfItem and BaudItemOf both depend on
// this order.
constexpr BaudItem kBaud[kBaudItems] = {
    {"    300 bos", 3},   {"    600 bps", 6},   {"   1200 bps", 12},  {"   2400 bps", 24},
    {"   4800 bps", 48},  {"   9600 bps", 96},  {"  14400 bps", 144}, {"  19200 bps", 192},
    {"  28800 bps", 288}, {"  38400 bps", 384}, {"  57600 bps", 576}, {" 115200 bps", 1152},
};

QLabel *label(QWidget *parent, const char *text, int x, int y, int w) {
    auto *l = new PlainLabel(QString::fromLatin1(text), parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

QComboBox *combo(QWidget *parent, std::initializer_list<const char *> items, int x, int y) {
    auto *c = new QComboBox(parent);
    c->setEditable(false);
    for (const char *t : items) c->addItem(QString::fromLatin1(t));
    c->setGeometry(x, y, 130, 24);
    return c;
}

// The stored number behind a port item: " COM5:" -> 5.
int portOfItem(const QComboBox *box) {
    const QString t = box->currentText().trimmed();
    // Trimmed " COM5:" is "COM5:", whose middle "5" is read as hexadecimal; " COMC:" gives 12,
    // matching the hex digit selectPort writes.
    return t.mid(3, t.size() - 4).toInt(nullptr, 16);
}
}  // namespace

QString BaudItemText(int index) {
    return index >= 0 && index < kBaudItems ? QString::fromLatin1(kBaud[index].text) : QString();
}
// A position outside the list stands for 19200 bps.
int BaudOfItem(int index) { return index >= 0 && index < kBaudItems ? kBaud[index].baud100 : 192; }
int BaudItemOf(int baud100) {
    for (int i = 0; i < kBaudItems; ++i)
        if (kBaud[i].baud100 == baud100) return i;
    return -1;
}

DlgIFSet::DlgIFSet(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Interface Set"));

    OptInterface[0] = new QRadioButton(QStringLiteral("Serial I/F"), this);
    OptInterface[0]->setGeometry(16, 10, 120, 22);
    OptInterface[1] = new QRadioButton(QStringLiteral("Parallel I/F"), this);
    OptInterface[1]->setGeometry(250, 10, 120, 22);

    FraSerial = new QGroupBox(QStringLiteral("Serial I/F"), this);
    FraSerial->setGeometry(10, 38, 230, 212);
    const char *names[6] = {"Port No.", "Baud rate", "Parity", "Bit length", "Stop Bit", "Term Control"};
    for (int i = 0; i < 6; ++i) label(FraSerial, names[i], 10, 24 + 30 * i, 84);
    CboRPort = combo(FraSerial, {" COM1:", " COM2:", " COM3:", " COM4:"}, 92, 22);
    CboRBaud = combo(FraSerial, {}, 92, 52);
    for (int i = 0; i < kBaudItems; ++i) CboRBaud->addItem(BaudItemText(i));
    CboRParity = combo(FraSerial, {" None", " Odd", " Even"}, 92, 82);
    CboRBitLen = combo(FraSerial, {" 7 bits", " 8 bits"}, 92, 112);
    LblStopBit = label(FraSerial, "Fix  1 bit", 96, 144, 120);
    CboRCont = combo(FraSerial, {" DTR/DSR", " XON/XOFF"}, 92, 172);

    FraParallel = new QGroupBox(QStringLiteral("Parallel I/F"), this);
    FraParallel->setGeometry(248, 38, 200, 70);
    label(FraParallel, "Port No.", 10, 28, 70);
    CboPPort = combo(FraParallel, {" LPT1:", " LPT2:", " LPT3:"}, 80, 26);
    CboPPort->setFixedWidth(100);

    LblNote = new PlainLabel(QStringLiteral("This set is stored as initialization value when exiting this software."), this);
    LblNote->setWordWrap(true);
    LblNote->setGeometry(250, 118, 196, 60);

    CmdReset = new QPushButton(QStringLiteral("Reset"), this);
    CmdReset->setGeometry(20, 262, 96, 28);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(200, 262, 96, 28);
    CmdSet = new QPushButton(QStringLiteral("Set"), this);
    CmdSet->setGeometry(340, 262, 96, 28);
    connect(CmdReset, &QPushButton::clicked, this, &DlgIFSet::Reset);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // also Escape
    connect(CmdSet, &QPushButton::clicked, this, &DlgIFSet::Set);
    SetDialogKeys(this, CmdCancel, nullptr);
    setFixedSize(458, 302);

    // Load.
    DlgFlag = true;
    // Any value other than 1 selects the serial interface.
    OptInterface[IfParallel == 1 ? 1 : 0]->setChecked(true);
    selectPort(CboPPort, " LPT", PPort);
    selectPort(CboRPort, " COM", RPort);
    int b = BaudItemOf(Baud100);
    // A Baud100 missing from the list shows as 19200 bps.
    if (b < 0) b = BaudItemOf(192);
    CboRBaud->setCurrentIndex(b);
    // Parity values above 2 show as Even.
    CboRParity->setCurrentIndex(std::min<int>(Parity, 2));
    // Any bit length other than 7 shows as 8 bits.
    CboRBitLen->setCurrentIndex(BitLen == 7 ? 0 : 1);
    CboRCont->setCurrentIndex(XonXoff == 1 ? 1 : 0);
}

void DlgIFSet::selectPort(QComboBox *box, const char *prefix, int number) {
    // A number the list holds is its position plus one: RPort 3 selects " COM3:".
    if (number >= 1 && number <= box->count()) {
        box->setCurrentIndex(number - 1);
        return;
    }
    // From 1 to 15 an extra item is added with a hex digit, so 12 adds " COMC:"; anything else
    // shows the first item, which Set then stores as port 1.
    if (number < 1 || number > 15) {
        box->setCurrentIndex(0);
        return;
    }
    box->addItem(QString::fromLatin1(prefix) + QString::number(number, 16).toUpper() + ":");
    box->setCurrentIndex(box->count() - 1);
}

void DlgIFSet::Reset() {
    CboPPort->setCurrentIndex(0);
    CboRPort->setCurrentIndex(0);
    CboRBaud->setCurrentIndex(BaudItemOf(192));
    CboRParity->setCurrentIndex(0);
    CboRBitLen->setCurrentIndex(1);
    CboRCont->setCurrentIndex(0);
}

void DlgIFSet::Set() {
    // The serial button checked gives 0; otherwise 1.
    IfParallel = OptInterface[0]->isChecked() ? 0 : 1;
    PPort = Byte(portOfItem(CboPPort));
    RPort = Byte(portOfItem(CboRPort));
    Baud100 = BaudOfItem(CboRBaud->currentIndex());
    Parity = Byte(CboRParity->currentIndex());
    // Position 0 stores 7 bits, position 1 stores 8.
    BitLen = Byte(CboRBitLen->currentIndex() + 7);
    XonXoff = Byte(CboRCont->currentIndex());
    // DlgFlag was set on load and only Set clears it; Cancel leaves it set.
    DlgFlag = false;
    accept();
}

}  // namespace vx
