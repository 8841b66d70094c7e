// The test print dialog: fixed test patterns and typed command lines sent to
// the printer over the chosen interface.
#pragma once

#include "printerlink/PrinterLink.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vx {

class DlgTestP : public QDialog {
    Q_OBJECT
public:
    explicit DlgTestP(QWidget *parent = nullptr);

    QMenuBar *MenuBar;
    QMenu *MnuFile;
    QAction *MnuFileClose;
    std::array<QRadioButton *, 7> OptPrint{};
    QPushButton *CmdPrint;
    QLabel *LblPort;
    QLineEdit *TxtCommand;
    QPushButton *CmdCmdDel, *CmdCmdOut;
    QCheckBox *ChkString, *ChkLF;

    int TestMode = 0;

    void Print();
    void Output();
    void SendCommandHex(const QString &hex);

private:
    bool sending_ = false;
    PrinterLink link_;
};

}  // namespace vx
