/*
 * Runs the NV user glyph dialog. Construction selects the first option and disables the options
 * and buttons that the current ROM's NV layout or the parallel interface cannot serve. Receive and
 * Regist each run between begin and finish. Those two lock the controls, show the main window's
 * progress bar and guard against a second run through running_. DlgFlag records any failure during
 * a run. Receive reads glyphs over the serial link into the image. Regist sends the registration
 * or clear command and, except when clearing, the image's NV pages.
 */
#include "printerlink/DlgNVUsr.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/Glyph.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "printerlink/Interface.h"
#include "printerlink/NvUser.h"

#include <QCloseEvent>

namespace vx {

DlgNVUsr::DlgNVUsr(QWidget *parent) : BusyDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("NV User Data Resgistration/Receive"));
    const char *captions[4] = {"All NV User Fonts", "NV User Font-A", "NV User Font-B", "NV User Clear"};
    for (int i = 0; i < 4; ++i) {
        OptNVUser[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        // The clear option sits 10 px lower, below the separator at y 96.
        OptNVUser[i]->setGeometry(20, 14 + 28 * i + (i == 3 ? 10 : 0), 180, 22);
        connect(OptNVUser[i], &QRadioButton::clicked, this, [this, i] { OptionClick(i); });
    }
    LineSep = new QFrame(this);
    LineSep->setFrameShape(QFrame::HLine);
    LineSep->setGeometry(20, 96, 170, 4);

    LblPort = NewPortLabel(this, QRect(220, 14, 150, 110));

    LblMessage = new PlainLabel(
        QStringLiteral("This function is supported for Memory 6000h-7FFFh, FontA=36byts and FontB=27bytes."), this);
    LblMessage->setWordWrap(true);
    LblMessage->setGeometry(20, 134, 350, 40);

    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(20, 184, 100, 30);
    CmdReceive = new QPushButton(QStringLiteral("Receive"), this);
    CmdReceive->setGeometry(145, 184, 100, 30);
    CmdRegist = new QPushButton(QStringLiteral("Regist"), this);
    CmdRegist->setGeometry(270, 184, 100, 30);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // also Escape
    connect(CmdReceive, &QPushButton::clicked, this, &DlgNVUsr::Receive);
    connect(CmdRegist, &QPushButton::clicked, this, &DlgNVUsr::Regist);
    SetDialogKeys(this, CmdCancel, nullptr);
    setFixedSize(390, 226);

    // Load.
    OptNVUser[0]->setChecked(true);
    // NvMode is the option position: 0 both fonts, 1 Font-A only, 2 Font-B only, 3 clear.
    NvMode = 0;
    DlgFlag = true;
    ShowPortLabel(LblPort);
    if (IfParallel == 1) CmdReceive->setEnabled(false);
    const NvLayout l = NvLayoutOf(CurRom);
    if (!l.both) {
        OptNVUser[0]->setEnabled(false);
        CmdReceive->setEnabled(false);
        CmdRegist->setEnabled(false);
    }
    if (!l.fontA) OptNVUser[1]->setEnabled(false);
    if (!l.fontB) OptNVUser[2]->setEnabled(false);
    // DlgParam stays empty unless Regist runs, which leaves "W" in it.
    DlgParam.clear();
}

void DlgNVUsr::OptionClick(int index) {
    if (running_) return;
    NvMode = index;
    // Receive works only over serial and has nothing to read in clear mode.
    CmdReceive->setEnabled(IfParallel == 0 && NvMode != 3);
    CmdRegist->setEnabled(true);
}

void DlgNVUsr::lockControls(bool lock) {
    QWidget *w[7] = {OptNVUser[0], OptNVUser[1], OptNVUser[2], OptNVUser[3], CmdCancel, CmdReceive, CmdRegist};
    for (int i = 0; i < 7; ++i) {
        if (lock) {
            // The saved states let an unlock restore exactly what was enabled, so a Receive
            // disabled for the parallel interface stays disabled.
            enabledBefore_[i] = w[i]->isEnabled();
            w[i]->setEnabled(false);
        } else {
            w[i]->setEnabled(enabledBefore_[i]);
        }
    }
}

bool DlgNVUsr::receiveFont(bool fontB) {
    Main *m = MainWin();
    const int font = fontB ? 1 : 0;
    for (int k = 0; k < kNvGlyphs; ++k) {
        // The bar moves from 20 by one step for every two glyphs.
        m->PrBar->setValue(20 + k / 2);
        if (!link_.SendHexBytes(NvReadCommand(fontB, k))) return false;
        // The printer gets 200 ms to answer before the reply is gathered.
        WaitMs(200);
        // Every waiting byte, at most an input buffer full.
        QByteArray reply;
        // The count is polled again after each batch, so bytes arriving during reading are still
        // taken, up to 1024.
        for (int n = link_.InputWaiting(); n > 0 && reply.size() < 1024; n = link_.InputWaiting()) {
            for (; n > 0 && reply.size() < 1024; --n) {
                const int b = link_.ReadByte();
                if (b < 0) break;
                reply.append(char(b));
            }
            if (link_.failed()) break;
        }
        if (link_.failed()) return false;
        const QString glyph = NvReplyGlyph(reply, fontB, k);
        // DlgFlag keeps the bar from reaching 100, but returning true lets Receive still try
        // Font-B.
        if (glyph.isEmpty()) {
            DlgFlag = true;
            return true;  // this font ends; the link still works
        }
        // Writes the glyph at its image address and marks it changed.
        EditImage(NvGlyphAddress(fontB, k), glyph, {&GlyphMark[60][k][font]}, MarkChanged);
    }
    return true;
}

void DlgNVUsr::Receive() {
    if (!begin()) return;
    Main *m = MainWin();
    // A link that cannot open only sets DlgFlag; CloseLink below still runs.
    if (!link_.OpenLink(LinkKind::Serial)) {
        DlgFlag = true;
    } else {
        bool linkOk = true;
        if (NvMode != 2) linkOk = receiveFont(false);
        if (linkOk && NvMode != 1) linkOk = receiveFont(true);
        if (!linkOk) DlgFlag = true;
        // The bar reaches 100 only when nothing went wrong.
        if (!DlgFlag) m->PrBar->setValue(100);
    }
    link_.CloseLink();
    WaitMs(1000);
    finish();
}

void DlgNVUsr::Regist() {
    if (!begin()) return;
    Main *m = MainWin();

    // Only IfParallel 1 uses the parallel link.
    const bool serial = IfParallel != 1;
    const QString command = NvRegistrationCommand(NvMode, NvClearParameter);
    int first, last;
    // first and last are the NV pages that the selected mode sends.
    NvPageRange(NvMode, first, last);
    bool busy = false;    // the printer did not take the command
    bool failed = false;  // the port or device failed

    if (command.isEmpty()) {
        // The clear command is guarded by a parameter this installation has
        // to supply; without it nothing is sent.
        SetHourglass(false);
        platform::MsgBox(NvClearNotSetText(), platform::Buttons::Ok, platform::Icon::Exclamation,
                         QStringLiteral("Error!!"));
        DlgFlag = true;
    } else if (!link_.OpenLink(serial ? LinkKind::Serial : LinkKind::Parallel)) {
        DlgFlag = failed = true;
    } else {
        // The parallel link has no busy check, so there the command is sent unchecked.
        if (serial && link_.PrinterBusy()) DlgFlag = busy = true;
        if (!DlgFlag) {
            if (!link_.SendHexBytes(command)) {
                DlgFlag = failed = true;
            } else if (serial) {
                // Up to 3000 ms for the command to leave the output buffer.
                if (link_.WaitOutputDrained(3000, false).limitReached) DlgFlag = busy = true;
                if (link_.PrinterBusy()) DlgFlag = busy = true;
                if (link_.failed()) DlgFlag = failed = true;
            }
        }
        // Clear mode sends only the command; the pages follow for the other modes.
        if (NvMode != 3) {
            if (DlgFlag) {
                // A busy printer gets a message; a port failure shows none here.
                if (busy && !failed)
                    platform::MsgBox(QStringLiteral("Printer is busy!!"), platform::Buttons::Ok, platform::Icon::None,
                                     QStringLiteral("Error!!"));
            } else {
                for (int p = first; p <= last; ++p) {
                    // The bar is three steps per page from 60h: page 70h shows 48.
                    m->PrBar->setValue(3 * (p - 0x60));
                    // Page p of bank 0, already as hexadecimal digits.
                    const std::string_view digits = RomPage.pageText(0, p);
                    if (!link_.SendHexBytes(QString::fromLatin1(digits.data(), qsizetype(digits.size())))) {
                        DlgFlag = true;
                        break;
                    }
                    if (serial) {
                        if (link_.WaitOutputDrained(3000, false).limitReached) DlgFlag = true;
                        if (link_.PrinterBusy()) DlgFlag = true;
                        if (link_.failed()) DlgFlag = true;
                    }
                    if (DlgFlag) break;
                }
            }
        }
    }
    link_.CloseLink();
    if (!DlgFlag) m->PrBar->setValue(100);
    WaitMs(1000);
    // "W" is left after every registration attempt, failed or not.
    DlgParam = QStringLiteral("W");
    finish();
}

bool DlgNVUsr::begin() {
    // Nothing starts while a run is under way or the printer link is held elsewhere.
    if (running_ || LinkInUse()) return false;
    running_ = true;
    lockControls(true);
    DlgFlag = false;
    SetHourglass(true);
    Main *m = MainWin();
    m->PrBar->setValue(0);
    m->PrBar->show();
    return true;
}

void DlgNVUsr::finish() {
    Main *m = MainWin();
    m->PrBar->hide();
    m->PrBar->setValue(0);
    SetHourglass(false);
    // After the first run Cancel reads Close.
    CmdCancel->setText(QStringLiteral("Close"));
    lockControls(false);
    running_ = false;
}

}  // namespace vx
