/*
 * Lets the user send the printer either a fixed test pattern, chosen by the radio buttons, or a
 * command line typed into the text box. Print takes the pattern's hex digits from TestPatternHex,
 * and Output builds them with BuildCommandLine. Both hand the digits to SendCommandHex, which
 * opens a PrinterLink on the serial or parallel interface, sends, waits for a serial port to drain
 * and closes again. DlgFlag ends true when a step failed. sending_ keeps a second send from
 * starting while one runs.
 */
#include "printerlink/DlgTestP.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/SharedData.h"
#include "printerlink/CommandLine.h"
#include "printerlink/Interface.h"
#include "printerlink/NvUser.h"

namespace vx {

DlgTestP::DlgTestP(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Test Print"));
    MenuBar = new QMenuBar(this);
    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileClose = MnuFile->addAction(QStringLiteral("&Close"));
    MenuBar->setGeometry(0, 0, 420, 24);
    connect(MnuFileClose, &QAction::triggered, this, &QDialog::close);

    // Each button's click stores its index in TestMode, the pattern Print sends.
    for (int i = 0; i < kTestPatterns; ++i) {
        OptPrint[i] = new QRadioButton(TestPatternCaption(i), this);
        OptPrint[i]->setGeometry(20, 34 + 26 * i, 180, 22);
        connect(OptPrint[i], &QRadioButton::clicked, this, [this, i] { TestMode = i; });
    }
    CmdPrint = new QPushButton(QStringLiteral("Print"), this);
    CmdPrint->setGeometry(20, 224, 100, 30);
    connect(CmdPrint, &QPushButton::clicked, this, &DlgTestP::Print);

    LblPort = NewPortLabel(this, QRect(240, 40, 160, 110));

    TxtCommand = new QLineEdit(this);
    // The typed line is limited to 100 characters before BuildCommandLine sees it.
    TxtCommand->setMaxLength(100);
    TxtCommand->setGeometry(20, 270, 330, 26);
    CmdCmdDel = new QPushButton(QStringLiteral("C"), this);
    CmdCmdDel->setGeometry(360, 268, 40, 30);
    connect(CmdCmdDel, &QPushButton::clicked, TxtCommand, &QLineEdit::clear);
    ChkString = new QCheckBox(QStringLiteral("Characters"), this);
    ChkString->setGeometry(20, 306, 120, 22);
    ChkLF = new QCheckBox(QStringLiteral("+LF Code"), this);
    ChkLF->setGeometry(150, 306, 120, 22);
    CmdCmdOut = new QPushButton(QStringLiteral("Output"), this);
    CmdCmdOut->setGeometry(300, 302, 100, 30);
    connect(CmdCmdOut, &QPushButton::clicked, this, &DlgTestP::Output);
    // No button stands for Enter or Escape: the dialog is closed by its File
    // menu or its close box.
    SetDialogKeys(this, nullptr, nullptr);
    setFixedSize(420, 344);

    // Load.
    if (LangJpn) {
        MnuFile->setTitle(QStringLiteral("ファイル(&F)"));
        MnuFileClose->setText(QStringLiteral("閉じる(&C)"));
    }
    ShowPortLabel(LblPort);
    TxtCommand->clear();
    // Pattern 3 is offered only when the flags row of the open ROM set reports flash; a CurRom
    // above kMaxRomSets reads set 0's row instead.
    OptPrint[3]->setEnabled(DecodeFlagsRow(RomData[CurRom <= kMaxRomSets ? CurRom : 0][FlagsRow]).flash);
    // setChecked emits no clicked signal, so TestMode is set by hand to match the checked button.
    OptPrint[0]->setChecked(true);
    TestMode = 0;
}

void DlgTestP::Print() {
    if (sending_) return;
    SetHourglass(true);
    const QString hex = TestPatternHex(TestMode, NvClearParameter);
    if (hex.isEmpty()) {
        // Only the NV clear can be empty: its parameter is not set here.
        SetHourglass(false);
        // The hourglass goes off before the message box, so the pointer is normal while the box
        // waits.
        DlgFlag = true;
        platform::MsgBox(NvClearNotSetText(), platform::Buttons::Ok, platform::Icon::Exclamation,
                         QStringLiteral("Error!!"));
        return;
    }
    SendCommandHex(hex);
    SetHourglass(false);
}

void DlgTestP::Output() {
    if (sending_) return;
    SetHourglass(true);
    // DlgFlag is cleared first, so it ends true only for a line BuildCommandLine rejects or a send
    // that failed; an empty line with no error sends nothing and leaves it false.
    DlgFlag = false;
    const CommandLineResult r = BuildCommandLine(TxtCommand->text(), ChkString->isChecked(), ChkLF->isChecked());
    if (r.error) DlgFlag = true;
    if (!r.error && !r.hex.isEmpty()) SendCommandHex(r.hex);
    SetHourglass(false);
}

void DlgTestP::SendCommandHex(const QString &hex) {
    // A send already running, or a link held by another dialog, returns without touching DlgFlag
    // or the buttons.
    if (sending_ || LinkInUse()) return;
    sending_ = true;
    // Both send buttons stay disabled until the port is closed again.
    CmdPrint->setEnabled(false);
    CmdCmdOut->setEnabled(false);
    DlgFlag = false;
    // Only IfParallel 1 picks the parallel port; any other value sends over serial.
    const bool serial = IfParallel != 1;
    if (!link_.OpenLink(serial ? LinkKind::Serial : LinkKind::Parallel)) {
        // The port cannot be opened: the send ends quietly.
        DlgFlag = true;
    } else {
        // Only the serial link can report busy, and then nothing is sent.
        if (serial && link_.PrinterBusy()) {
            DlgFlag = true;
            SetHourglass(false);
            platform::MsgBox(QStringLiteral("Printer is Busy!"), platform::Buttons::Ok, platform::Icon::None,
                             QStringLiteral("Error!!"));
        } else if (!link_.SendHexBytes(hex)) {
            DlgFlag = true;
        }
        // Waits up to 3000 ms (scaled by the platform) for the serial output buffer to empty
        // before the port closes, without running events. This also runs after a busy or failed
        // send, and its result is not used.
        if (serial) link_.WaitOutputDrained(3000, false);
    }
    // Reached on every path; CloseLink does nothing when the open failed.
    link_.CloseLink();
    CmdPrint->setEnabled(true);
    CmdCmdOut->setEnabled(true);
    sending_ = false;
}

}  // namespace vx
