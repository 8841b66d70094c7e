// The NV user glyph dialog: registers the image's NV user area in the
// printer, clears the printer's NV memory, or reads the glyphs back.
#pragma once

#include "core/BusyDialog.h"
#include "printerlink/PrinterLink.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vx {

class DlgNVUsr : public BusyDialog {
    Q_OBJECT
public:
    explicit DlgNVUsr(QWidget *parent = nullptr);

    std::array<QRadioButton *, 4> OptNVUser{};
    QFrame *LineSep;
    QLabel *LblPort, *LblMessage;
    QPushButton *CmdCancel, *CmdReceive, *CmdRegist;

    int NvMode = 0;
    bool running() const { return running_; }
    // A receive or registration runs: the dialog stays open.
    bool Busy() const override { return running_; }

    void OptionClick(int index);
    void Receive();
    void Regist();

private:
    // While an operation runs no control of the dialog starts another.
    void lockControls(bool lock);
    bool receiveFont(bool fontB);
    // The first and the last steps of a receive or registration.
    bool begin();
    void finish();

    bool running_ = false;
    std::array<bool, 7> enabledBefore_{};
    PrinterLink link_;
};

}  // namespace vx
