// Interface settings: the settings and status texts, the port label, the
// dialog's load, Reset, Cancel and Set, and the apply to the serial port.
#include "LinkFixture.h"

#include "printerlink/DlgIFSet.h"
#include "printerlink/Interface.h"

using namespace vx;
using namespace vxtest;

namespace {

// Baud is counted in hundreds of bits a second (192 is 19200). Apply narrows every field but baud
// to Byte.
struct Settings {
    int parallel, rport, pport, baud, parity, bits, xon;
};
// Writes every global the interface code reads, so a test starts from a known state and not from
// what an earlier test left.
void Apply(const Settings &s) {
    IfParallel = Byte(s.parallel);
    RPort = Byte(s.rport);
    PPort = Byte(s.pport);
    Baud100 = s.baud;
    Parity = Byte(s.parity);
    BitLen = Byte(s.bits);
    XonXoff = Byte(s.xon);
}

// Each case sets every interface global through Apply and checks the three texts built from them.
// Parity 0, 1 and 2 read as N, O and E, and XonXoff 1 gives X and XON/XOFF where 0 gives N and
// DTR/DSR. For example, rport 4, baud 1152, parity 2, bits 7 and xon 1 give COM4 at 115200 bps,
// E71X. With parallel 1, the status and label name only the LPT port, but the settings text is
// still built from the serial values.
TEST(InterfaceText, SettingsStatusAndPortLabel) {
    struct Case {
        Settings s;
        const char *settings, *status, *label;
    } cases[] = {
        {{0, 1, 1, 192, 0, 8, 0}, "19200,N,8,1", "Interface=  COM1:  19200bps N81N",
         "COM1:\r\n19200 bps\r\nNo Parity\r\n8 bits\r\nDTR/DSR "},
        {{0, 4, 1, 1152, 2, 7, 1}, "115200,E,7,1", "Interface=  COM4:  115200bps E71X",
         "COM4:\r\n115200 bps\r\nEven Parity\r\n7 bits\r\nXON/XOFF"},
        {{0, 2, 3, 3, 1, 8, 0}, "300,O,8,1", "Interface=  COM2:  300bps O81N",
         "COM2:\r\n300 bps\r\nOdd Parity\r\n8 bits\r\nDTR/DSR "},
        {{1, 2, 1, 96, 0, 8, 0}, "9600,N,8,1", "Interface=  LPT1:", "LPT1:\r\n\r\nNo receive"},
        {{1, 1, 9, 192, 0, 8, 0}, "19200,N,8,1", "Interface=  LPT9:", "LPT9:\r\n\r\nNo receive"},
    };
    for (const Case &c : cases) {
        Apply(c.s);
        EXPECT_EQ(SerialSettingsText(), c.settings);
        EXPECT_EQ(InterfaceStatusText(), c.status);
        EXPECT_EQ(PortLabelText(), c.label);
    }
}

TEST(InterfaceText, BaudListRoundTrips) {
    const int expect[kBaudItems] = {3, 6, 12, 24, 48, 96, 144, 192, 288, 384, 576, 1152};
    // Each list index must map to its baud and back again. A baud that is not in the list, such as
    // 1000, maps to -1.
    for (int i = 0; i < kBaudItems; ++i) {
        EXPECT_EQ(BaudOfItem(i), expect[i]);
        EXPECT_EQ(BaudItemOf(expect[i]), i);
    }
    EXPECT_EQ(BaudItemText(0), "    300 bos");
    EXPECT_EQ(BaudItemText(11), " 115200 bps");
    EXPECT_EQ(BaudItemOf(1000), -1);
}

class InterfaceDialog : public LinkFixture {};

// Drive is set up before the menu click that shows the modal dialog, and its lambda runs while the
// dialog is open. DlgFlag is true while the dialog is loaded and false once Set has stored the
// values.
TEST_F(InterfaceDialog, LoadShowsTheSettingsAndSetKeepsThem) {
    Apply({0, 3, 2, 144, 1, 7, 1});
    Drive<DlgIFSet>([](DlgIFSet *d) {
        EXPECT_TRUE(DlgFlag);
        EXPECT_TRUE(d->OptInterface[0]->isChecked());
        EXPECT_EQ(d->CboRBaud->currentText(), "  14400 bps");
        EXPECT_EQ(d->CboRPort->currentText(), " COM3:");
        EXPECT_EQ(d->CboPPort->currentText(), " LPT2:");
        EXPECT_EQ(d->CboRParity->currentText(), " Odd");
        EXPECT_EQ(d->CboRBitLen->currentText(), " 7 bits");
        EXPECT_EQ(d->CboRCont->currentText(), " XON/XOFF");
        EXPECT_EQ(d->LblStopBit->text(), "Fix  1 bit");
        d->CmdSet->click();
    });
    MnuSetInterfaceClick();
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(Baud100, 144);
    EXPECT_EQ(RPort, 3);
    EXPECT_EQ(PPort, 2);
    EXPECT_EQ(Parity, 1);
    EXPECT_EQ(BitLen, 7);
    EXPECT_EQ(XonXoff, 1);
    // Applied to the port and shown.
    EXPECT_EQ(win->MSComm->settings(), "14400,O,7,1");
    EXPECT_TRUE(win->MSComm->xonXoff());
    EXPECT_EQ(win->MSComm->port(), 3);
    EXPECT_FALSE(win->MSComm->isOpen());
    EXPECT_EQ(status(), " Interface=  COM3:  14400bps O71X");
}

// Reset only refills the controls with defaults. Cancel then drops them, so the globals and the
// port's settings stay as they were and the status keeps its interim text.
TEST_F(InterfaceDialog, ResetThenCancelChangesNothing) {
    Apply({0, 2, 3, 96, 2, 7, 1});
    win->MSComm->setSettings("9600,E,7,1");
    Drive<DlgIFSet>([](DlgIFSet *d) {
        d->CmdReset->click();
        EXPECT_EQ(d->CboRBaud->currentText(), "  19200 bps");
        EXPECT_EQ(d->CboPPort->currentText(), " LPT1:");
        EXPECT_EQ(d->CboRCont->currentText(), " DTR/DSR");
        d->CmdCancel->click();
    });
    MnuSetInterfaceClick();
    EXPECT_TRUE(DlgFlag);
    EXPECT_EQ(Baud100, 96);
    EXPECT_EQ(RPort, 2);
    EXPECT_EQ(Parity, 2);
    EXPECT_EQ(win->MSComm->settings(), "9600,E,7,1");
    EXPECT_EQ(status(), " Interface Set...");
}

// Reset leaves the Parallel/Serial choice checked as it was. Set then stores the defaults: port 1
// for both, 19200 bps, no parity, 8 bits, DTR/DSR.
TEST_F(InterfaceDialog, ResetThenSetStoresTheDefaultsButKeepsTheInterfaceChoice) {
    Apply({1, 2, 3, 96, 2, 7, 1});
    Drive<DlgIFSet>([](DlgIFSet *d) {
        d->CmdReset->click();
        EXPECT_TRUE(d->OptInterface[1]->isChecked());
        d->CmdSet->click();
    });
    MnuSetInterfaceClick();
    EXPECT_EQ(IfParallel, 1);
    EXPECT_EQ(PPort, 1);
    EXPECT_EQ(RPort, 1);
    EXPECT_EQ(Baud100, 192);
    EXPECT_EQ(Parity, 0);
    EXPECT_EQ(BitLen, 8);
    EXPECT_EQ(XonXoff, 0);
}

// The transfer menus follow the interface: parallel turns both off, and serial turns them on only
// while a ROM file name is set.
TEST_F(InterfaceDialog, ParallelDisablesTransferAndSerialEnablesItOnlyWithAFile) {
    OpenSet("0020F");
    win->MnuFileSendROMData->setEnabled(true);
    win->MnuFileGetROMData->setEnabled(true);
    Drive<DlgIFSet>([](DlgIFSet *d) {
        d->OptInterface[1]->setChecked(true);
        d->CmdSet->click();
    });
    MnuSetInterfaceClick();
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());
    EXPECT_FALSE(win->MnuFileGetROMData->isEnabled());
    EXPECT_EQ(status(), " Interface=  LPT1:");

    Drive<DlgIFSet>([](DlgIFSet *d) {
        d->OptInterface[0]->setChecked(true);
        d->CmdSet->click();
    });
    RomFileName.clear();
    // With the name cleared, choosing serial still leaves sending off.
    MnuSetInterfaceClick();
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());
    RomFileName = path("rom.hex");
    MnuSetInterfaceClick();
    EXPECT_TRUE(win->MnuFileSendROMData->isEnabled());
    EXPECT_TRUE(win->MnuFileGetROMData->isEnabled());
    EXPECT_EQ(status(), " Interface=  COM1:  19200bps N81N");
}

// Port numbers past the combo lists (COM7, LPT9) are shown as they are and stored unchanged.
TEST_F(InterfaceDialog, PortNumbersBeyondTheListAreShownAndKept) {
    Apply({0, 7, 9, 192, 0, 8, 0});
    Drive<DlgIFSet>([](DlgIFSet *d) {
        EXPECT_EQ(d->CboRPort->currentText(), " COM7:");
        EXPECT_EQ(d->CboPPort->currentText(), " LPT9:");
        d->CmdSet->click();
    });
    MnuSetInterfaceClick();
    EXPECT_EQ(RPort, 7);
    EXPECT_EQ(PPort, 9);
    // A port that has no device is no failure while nothing opens it.
    EXPECT_EQ(win->MSComm->port(), 7);
    EXPECT_EQ(status(), " Interface=  COM7:  19200bps N81N");
}

// While Starting is set, the click applies the stored settings without showing the dialog; the
// modal driver records any dialog shown. Starting is cleared at once so later calls show the
// dialog again.
TEST_F(InterfaceDialog, StartingAppliesWithoutTheDialog) {
    bool shown = false;
    vx::platform::SetModalDriver([&](QDialog *) { shown = true; });
    Starting = true;
    MnuSetInterfaceClick();
    Starting = false;
    EXPECT_FALSE(shown);
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());  // no ROM file at start-up
    EXPECT_EQ(status(), " Interface=  COM1:  19200bps N81N");
}

}  // namespace
