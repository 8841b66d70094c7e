// The ROM transfer dialog: sends the image to the printer as S-records
// (DlgParam "W") or receives one from it (anything else).
#pragma once

#include "core/BusyDialog.h"
#include "printerlink/PrinterLink.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace vx {

class DlgROMWR : public BusyDialog {
    Q_OBJECT
public:
    explicit DlgROMWR(QWidget *parent = nullptr);

    QMenuBar *MenuBar;
    QMenu *MnuFile;
    QAction *MnuFileStart, *MnuFileClose;
    QLabel *LblMessage, *LblROMSize, *LblComment, *LblAddress;
    QLabel *ImgROMWRT, *ImgMyPC;
    std::array<QLabel *, 5> ImgToWRT{}, ImgToPC{};
    QPushButton *CmdStop;
    QProgressBar *PrBarAddr;
    QTimer *TmrTiming;

    int LastBank = 0, LastPage = 0xFF;
    int ArrowStep = 0;

    bool sending() const { return sending_; }
    bool running() const { return running_; }
    // A transfer runs: the dialog stays open.
    bool Busy() const override { return running_; }

    void Start();
    void Stop();
    void SendRomData();
    void ReceiveRomData();

private:
    void timerTick();
    // The port failed during a transfer: the transfer ends with that text.
    void portFault();
    std::array<QLabel *, 5> &arrows() { return sending_ ? ImgToWRT : ImgToPC; }

    bool sending_ = false;
    bool running_ = false;
    QString linkFault_;  // set when the port failed; the result text
    PrinterLink link_;
};

}  // namespace vx
