// Keys in the printer dialogs: Enter and Escape do only what the dialogs bind
// them to, so a key pressed in a text box or on an option never starts a
// print, a registration or a settings change.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "core/RomWriters.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/DlgTestP.h"
#include "printerlink/Interface.h"

#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vxtest;

namespace {

class DialogKeys : public LinkFixture {};

TEST_F(DialogKeys, EnterInTheCommandLineSendsNothingAndEscapeKeepsTheDialog) {
    FakeSerialPort *port = UseFakePort();
    Drive<DlgTestP>([](DlgTestP *d) {
        ASSERT_TRUE(WaitActive(d));
        d->TxtCommand->setText("ESC 64");
        for (QWidget *focus : {static_cast<QWidget *>(d->TxtCommand), static_cast<QWidget *>(d->OptPrint[0])}) {
            focus->setFocus();
            EXPECT_EQ(PressKey(Qt::Key_Return), focus);
            EXPECT_EQ(PressKey(Qt::Key_Enter, Qt::KeypadModifier), focus);
            EXPECT_EQ(PressKey(Qt::Key_Escape), focus);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->result(), 0);
        }
        // A button with the focus still answers Enter.
        d->CmdCmdOut->setFocus();
        EXPECT_EQ(PressKey(Qt::Key_Return), d->CmdCmdOut);
    });
    Handlers.MnuFileTestPrint();
    EXPECT_EQ(port->written, Bytes({0x1B, 0x40}));
}

TEST_F(DialogKeys, EnterOnAnOptionNeitherRegistersNorCloses) {
    OpenSet("0020F", "006000007200");
    FakeSerialPort *port = UseFakePort();
    bool visible = false;
    Drive<DlgNVUsr>([&](DlgNVUsr *d) {
        ASSERT_TRUE(WaitActive(d));
        d->OptNVUser[1]->setFocus();
        EXPECT_EQ(PressKey(Qt::Key_Return), d->OptNVUser[1]);
        visible = d->isVisible();
        EXPECT_EQ(PressKey(Qt::Key_Escape), d->OptNVUser[1]);  // Cancel
        EXPECT_FALSE(d->isVisible());
    });
    Handlers.MnuFileNVUserSet();
    EXPECT_TRUE(visible);
    EXPECT_EQ(port->opens, 0);
    EXPECT_TRUE(DlgParam.isEmpty());
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(DialogKeys, EnterInTheInterfaceListsStoresNothing) {
    Drive<DlgIFSet>([](DlgIFSet *d) {
        EXPECT_FALSE(d->CmdSet->isDefault());
        ASSERT_TRUE(WaitActive(d));
        d->CboRBaud->setFocus();
        d->CboRBaud->setCurrentIndex(0);
        EXPECT_EQ(PressKey(Qt::Key_Return), d->CboRBaud);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(PressKey(Qt::Key_Escape), d->CboRBaud);
        EXPECT_FALSE(d->isVisible());
    });
    MnuSetInterfaceClick();
    EXPECT_TRUE(DlgFlag);
    EXPECT_EQ(Baud100, 192);
    EXPECT_EQ(status(), " Interface Set...");
}

// The transfer dialog is shown and active; its File > Start is chosen with
// the keys a user presses (Alt+F, S), so the keys after it go wherever the
// focus is then. Enter and Escape do nothing while the dialog is idle.
class TransferKeys : public DialogKeys {
protected:
    // Runs Transfer ROM Data (send) or Get ROM Data with `during` set up as
    // the printer's hook; returns the result text.
    QString RunByKeys(bool send, Qt::Key key, const std::function<void(DlgROMWR *)> &during) {
        QString comment;
        Drive<DlgROMWR>([&](DlgROMWR *d) {
            ASSERT_TRUE(WaitActive(d));
            PressKey(key);
            EXPECT_TRUE(d->isVisible() && !d->running()) << key;
            during(d);
            platform::msgBoxScript().answers.push_back(platform::Answer::Ok);
            PressKey(Qt::Key_F, Qt::AltModifier);
            PressKey(Qt::Key_S);
            comment = d->LblComment->text();
            EXPECT_FALSE(d->running());
        });
        const int before = driven;
        {
            HangWatchdog watchdog(send ? "the ROM data send" : "the ROM data receive");
            if (send) Handlers.MnuFileSendROMData();
            else Handlers.MnuFileGetROMData();
        }
        EXPECT_EQ(driven, before + 1);
        return comment;
    }
};

// The key is pressed once the printer has read 40 records, in the third
// page; the send then finishes that page (48 records) and ends with STOP.
TEST_F(TransferKeys, EnterAndEscapePressStopDuringASend) {
    OpenSet("0000F");  // 64K: 32 pages of 16 records
    for (int p = 0; p < 0x20; ++p) RomPage.setPageText(0, p, std::string(512, '3'));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        PtyPrinter printer;
        ASSERT_TRUE(printer.ok());
        PrinterPacedPort *port = PaceByPrinter(printer);
        bool pressed = false, stoppedByKey = false;
        const QString comment = RunByKeys(true, key, [&](DlgROMWR *d) {
            port->onOutputTaken = [&, d] {
                if (pressed || printer.received().count("\r\n") < 40) return;
                pressed = true;
                PressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                stoppedByKey = !d->CmdStop->isVisible();
            };
        });
        printer.settle();
        EXPECT_TRUE(pressed) << key;
        EXPECT_TRUE(stoppedByKey) << key;
        EXPECT_EQ(comment, "STOP!!") << key;
        EXPECT_EQ(printer.received().count("\r\n"), 48) << key;
    }
}

// The receive is made to wait for a silence of hours once the program has
// read the printer's records; the key is pressed then. Should it not press
// STOP, STOP is clicked so the receive still ends.
TEST_F(TransferKeys, EnterAndEscapePressStopDuringAReceive) {
    OpenSet("0000F");
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        PtyPrinter printer;
        ASSERT_TRUE(printer.ok());
        PrinterPacedPort *port = PaceByPrinter(printer);
        printer.send(MakeSRecord("99", {0, 0, 0x40}).toLatin1() + "0D0A" + MakeSRecord("98", {0, 0, 0x41}).toLatin1() +
                     "0D0A");
        bool pressed = false, stoppedByKey = false;
        const QString comment = RunByKeys(false, key, [&](DlgROMWR *d) {
            port->onInputTaken = [&, d] {
                if (pressed) return;
                pressed = true;
                // The silence the program waits for next is counted on this
                // scale; the key press runs while it waits.
                platform::SetTimeScale(1000.0);
                QTimer::singleShot(0, d, [&, d] {
                    platform::SetTimeScale(0.0);
                    PressKey(key);
                    stoppedByKey = !d->CmdStop->isVisible();
                    if (!stoppedByKey) d->CmdStop->click();
                });
            };
        });
        EXPECT_TRUE(pressed) << key;
        EXPECT_TRUE(stoppedByKey) << key;
        EXPECT_EQ(comment, "STOP!!") << key;
        EXPECT_EQ(RomPage.byteAt({0, 0, 0x41}), 0x98) << key;
    }
}

}  // namespace
