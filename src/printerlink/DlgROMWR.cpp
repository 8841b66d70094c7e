/*
 * Sends the whole ROM image to the printer, or loads it from the printer, over the serial link.
 * DlgParam "W" at construction picks sending, and any other value picks loading. Start opens the
 * link and runs SendRomData or ReceiveRomData inside the same call, pumping events so STOP, the
 * timer and repaints still work. Stop and every fault only set DlgFlag, which those loops poll.
 * The timer moves a lit arrow along five places. When the run ends, a result line shows for two
 * seconds and the controls return.
 */
#include "printerlink/DlgROMWR.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "printerlink/RomTransfer.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

namespace vx {

namespace {
// A blue triangle pointing right or left, on a transparent 16×16 pixmap.
QPixmap arrowPixmap(bool right) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x00, 0x00, 0xFF));
    p.setPen(Qt::NoPen);
    const QPolygon tri = right ? QPolygon({QPoint(3, 2), QPoint(14, 8), QPoint(3, 14)})
                               : QPolygon({QPoint(13, 2), QPoint(2, 8), QPoint(13, 14)});
    p.drawPolygon(tri);
    return pm;
}

// A printer drawing when printer is true, else a computer.
QPixmap devicePixmap(bool printer) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    if (printer) {
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(6, 24, 52, 26);
        p.setBrush(Qt::white);
        p.drawRect(16, 8, 32, 16);
        p.drawRect(16, 50, 32, 10);
    } else {
        p.setBrush(QColor(0xC0, 0xE0, 0xFF));
        p.drawRect(8, 6, 48, 34);
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(24, 40, 16, 8);
        p.drawRect(6, 48, 52, 10);
    }
    return pm;
}

// Events and the address label are refreshed at most this often while data
// flow, so the transfer is not slowed by the window.
constexpr qint64 kRefreshMs = 20;
}  // namespace

DlgROMWR::DlgROMWR(QWidget *parent) : BusyDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    MenuBar = new QMenuBar(this);
    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileStart = MnuFile->addAction(QStringLiteral("&Start"));
    MnuFile->addSeparator();
    MnuFileClose = MnuFile->addAction(QStringLiteral("&Close"));
    MenuBar->setGeometry(0, 0, 420, 24);

    LblMessage = new PlainLabel(QStringLiteral("This function is supported with only Motorola style."), this);
    LblMessage->setGeometry(16, 30, 390, 20);
    LblROMSize = new PlainLabel(this);
    LblROMSize->setGeometry(16, 52, 390, 20);

    ImgROMWRT = new PlainLabel(this);
    ImgROMWRT->setPixmap(devicePixmap(true));
    ImgROMWRT->setGeometry(16, 80, 64, 64);
    ImgMyPC = new PlainLabel(this);
    ImgMyPC->setPixmap(devicePixmap(false));
    ImgMyPC->setGeometry(340, 80, 64, 64);
    for (int i = 0; i < 5; ++i) {
        // Index 0 lies nearest the sending end.
        ImgToWRT[i] = new PlainLabel(this);
        // The left-pointing set runs from x 300 down to 124, from the computer on the right toward
        // the printer on the left.
        ImgToWRT[i]->setPixmap(arrowPixmap(false));
        ImgToWRT[i]->setGeometry(300 - 44 * i, 90, 16, 16);
        ImgToPC[i] = new PlainLabel(this);
        ImgToPC[i]->setPixmap(arrowPixmap(true));
        ImgToPC[i]->setGeometry(104 + 44 * i, 118, 16, 16);
    }

    LblComment = new PlainLabel(QStringLiteral("STOP!!"), this);
    QFont big = LblComment->font();
    big.setPointSize(16);
    big.setBold(true);
    big.setItalic(true);
    LblComment->setFont(big);
    LblComment->setAlignment(Qt::AlignCenter);
    LblComment->setGeometry(16, 150, 390, 32);
    LblAddress = new PlainLabel(QStringLiteral("Address"), this);
    LblAddress->setGeometry(16, 188, 120, 20);

    CmdStop = new QPushButton(QStringLiteral("STOP"), this);
    CmdStop->setGeometry(160, 186, 100, 30);
    PrBarAddr = new QProgressBar(this);
    PrBarAddr->setGeometry(16, 224, 390, 18);
    PrBarAddr->setTextVisible(false);
    TmrTiming = new QTimer(this);

    connect(MnuFileStart, &QAction::triggered, this, &DlgROMWR::Start);
    connect(MnuFileClose, &QAction::triggered, this, &QDialog::close);
    connect(CmdStop, &QPushButton::clicked, this, &DlgROMWR::Stop);
    // Enter and Escape press STOP while it is shown (a transfer runs); they
    // never close the dialog.
    SetDialogKeys(this, CmdStop, CmdStop);
    connect(TmrTiming, &QTimer::timeout, this, &DlgROMWR::timerTick);
    setFixedSize(422, 254);

    // Load.
    sending_ = DlgParam == QLatin1String("W");
    if (LangJpn) {
        MnuFile->setTitle(QStringLiteral("ファイル(&F)"));
        MnuFileStart->setText(QStringLiteral("開始(&S)"));
        MnuFileClose->setText(QStringLiteral("閉じる(&C)"));
    }
    // Only the set for this direction stays visible.
    for (QLabel *a : sending_ ? ImgToPC : ImgToWRT) a->hide();
    CmdStop->hide();
    if (sending_) {
        setWindowTitle(QStringLiteral("Writing the ROM Data"));
        // LastBank and LastPage bound the send loops and the bar's range.
        const RomSendRange r = RomSendRangeOfSet(CurRom);
        LblROMSize->setText(r.sizeText);
        LastBank = r.lastBank;
        LastPage = r.lastPage;
    } else {
        setWindowTitle(QStringLiteral("Loading the ROM Data"));
        LblROMSize->hide();
    }
    PrBarAddr->setValue(0);
    PrBarAddr->hide();
    LblComment->hide();
    LblAddress->hide();
}

void DlgROMWR::Start() {
    if (running_ || LinkInUse()) return;
    if (platform::MsgBox(QStringLiteral("Start ROM Data Setting."), platform::Buttons::OkCancel,
                         platform::Icon::Information, QStringLiteral("Start!")) != platform::Answer::Ok)
        return;
    Main *m = MainWin();
    LblAddress->setText(QStringLiteral("000000h"));
    // The address shows only while the main window is in extended mode.
    LblAddress->setVisible(m && m->ExtendedMode());
    CmdStop->show();
    MnuFile->setEnabled(false);
    MnuFile->menuAction()->setEnabled(false);
    MnuFileStart->setEnabled(false);
    MnuFileClose->setEnabled(false);
    running_ = true;
    DlgFlag = false;
    ArrowStep = 0;
    linkFault_.clear();
    PrBarAddr->setValue(0);
    // Sending counts pages: LastBank 1 and LastPage 7Fh give 256 + 127 + 5 = 388; loading uses the
    // reader's progress out of 100.
    PrBarAddr->setMaximum(sending_ ? LastBank * 256 + LastPage + 5 : 100);
    PrBarAddr->show();
    TmrTiming->start(platform::ScaledMs(500));

    if (!link_.OpenLink(LinkKind::Serial)) {
        linkFault_ = link_.deviceName() + QStringLiteral(" cannot be opened!");
        DlgFlag = true;
    } else {
        // Lets the window repaint before the link is used.
        DoEvents();
        WaitMs(200);
        if (!sending_) {
            ReceiveRomData();
        } else if (link_.PrinterBusy()) {
            DlgFlag = true;
        } else {
            SendRomData();
        }
    }
    TmrTiming->stop();
    link_.CloseLink();

    if (!DlgFlag) {
        PrBarAddr->setValue(PrBarAddr->maximum());
        LblComment->setText(QStringLiteral("Completed!!"));
    } else if (!linkFault_.isEmpty()) {
        LblComment->setText(linkFault_);
    } else if (sending_) {
        // A hidden STOP means Stop was pressed; otherwise the flag came from a busy printer. When
        // loading, the text ReceiveRomData set is kept.
        LblComment->setText(CmdStop->isVisible() ? QStringLiteral("Printer is busy!") : QStringLiteral("STOP!!"));
    }
    LblComment->show();
    DoEvents();
    // The result stays up for two seconds while the dialog is still locked.
    WaitMs(2000);
    LblComment->hide();

    // Every arrow of the active set is shown again, as before the run.
    for (QLabel *a : arrows()) a->show();
    CmdStop->hide();
    MnuFile->setEnabled(true);
    MnuFile->menuAction()->setEnabled(true);
    MnuFileStart->setEnabled(true);
    MnuFileClose->setEnabled(true);
    LblAddress->hide();
    running_ = false;
}

void DlgROMWR::Stop() {
    // The loops see the flag only at their next check, and Start uses the hidden button to tell
    // STOP from a busy printer.
    DlgFlag = true;
    CmdStop->hide();
}

void DlgROMWR::timerTick() {
    auto &a = arrows();
    // Each tick hides the current arrow and shows the next, wrapping from 4 to 0; since all start
    // visible, they go out one per tick until only one is left, which then travels.
    a[ArrowStep]->hide();
    ArrowStep = (ArrowStep + 1) % 5;
    a[ArrowStep]->show();
}

void DlgROMWR::SendRomData() {
    QElapsedTimer refresh;
    refresh.start();
    // Declared outside the loops so showAddress reports the block reached when a send ends early.
    int bank = 0, page = 0, k = 0;  // the block being sent
    // The address text of bank, page and byte offset 16·k within the page.
    auto showAddress = [&] { LblAddress->setText(RomSendAddressText(bank, page, 16 * k)); };
    QByteArray line;
    line.reserve(128);
    for (bank = 0; bank <= LastBank; ++bank) {
        for (page = 0; page <= LastPage; ++page) {
            // The bar counts 256 steps per bank and one per page.
            PrBarAddr->setValue(256 * bank + page);
            for (k = 0; k < 16; ++k) {
                line.resize(0);
                // Only a block for which AppendRomSendLine reports a line is sent and waited on.
                if (AppendRomSendLine(line, RomPage, bank, page, k)) {
                    // A device that is gone takes nothing more: end at once.
                    if (!link_.SendLineText(line)) {
                        // A write that fails ends the send at once.
                        portFault();
                        showAddress();
                        return;
                    }
                    // Bytes still pending after 5000 ms set DlgFlag like a busy printer, and the
                    // page is still finished.
                    if (link_.WaitOutputDrained(5000, true).pending > 0) DlgFlag = true;
                    if (link_.PrinterBusy()) DlgFlag = true;
                    if (link_.failed()) {
                        portFault();
                        showAddress();
                        return;
                    }
                }
                // Refreshes the address and events at most every kRefreshMs while lines flow.
                if (refresh.elapsed() >= kRefreshMs) {
                    showAddress();
                    DoEvents();
                    refresh.restart();
                }
            }
            // The inner loop leaves k at 16; 15 makes the address show the page's last block.
            k = 15;
            // The flag is checked once per page, so STOP or a busy printer takes effect at the
            // page end.
            if (DlgFlag) {
                showAddress();
                return;
            }
        }
    }
    // After the loops bank is LastBank + 1; this resets the address to the last block sent.
    bank = LastBank;
    page = LastPage;
    showAddress();
}

void DlgROMWR::ReceiveRomData() {
    RomStreamReader reader(RomPage);
    QElapsedTimer refresh;
    refresh.start();
    for (;;) {
        // Wait for the next byte, STOP, or the silence that ends the data.
        const qint64 silence = platform::ScaledMs(10000);
        // Silence lasts 10 s, scaled, and each new wait restarts it.
        QElapsedTimer t;
        t.start();
        int waiting = link_.InputWaiting();
        while (waiting == 0 && !DlgFlag && !link_.failed() && t.elapsed() < silence) {
            DoEvents();
            // A 1 ms sleep keeps the wait from spinning the processor.
            QThread::msleep(1);
            waiting = link_.InputWaiting();
        }
        if (link_.failed()) {
            portFault();
            return;
        }
        if (DlgFlag) {
            LblComment->setText(QStringLiteral("STOP!!"));
            return;
        }
        if (waiting == 0) {
            // DlgFlag is set even after a complete stream, so Start keeps this text instead of
            // writing its own.
            LblComment->setText(reader.endSeen() ? QStringLiteral("Completed!") : QStringLiteral("No Data! (ERROR!)"));
            DlgFlag = true;
            return;
        }
        while (waiting > 0 && !DlgFlag) {
            for (; waiting > 0 && !DlgFlag; --waiting) {
                const int b = link_.ReadByte();
                if (b < 0) {
                    if (link_.failed()) {
                        portFault();
                        return;
                    }
                    // No byte came but the port did not fail, so the count is polled again.
                    waiting = 0;
                    break;
                }
                const RomStreamReader::Step s = reader.Feed(b);
                // A record that ended counts on the bar, a broken one too.
                if (s != RomStreamReader::Step::More) PrBarAddr->setValue(reader.progress());
                if (s == RomStreamReader::Step::Error) {
                    DlgFlag = true;
                    LblComment->setText(reader.fault() == RomStreamReader::Fault::BeyondImage
                                            ? QStringLiteral("Address Error! (ERROR!)")
                                            : QStringLiteral("Data Error! (ERROR!)"));
                    return;
                }
            }
            if (refresh.elapsed() >= kRefreshMs) {
                DoEvents();
                refresh.restart();
            }
            // After STOP the count is left alone, ending both loops.
            if (!DlgFlag) waiting = link_.InputWaiting();
        }
    }
}

// Start shows this text in place of any other result.
void DlgROMWR::portFault() {
    linkFault_ = QStringLiteral("Port error!");
    DlgFlag = true;
}

}  // namespace vx
