// Test print: the command-line reader, the patterns, and the dialog's sends
// over the serial and the parallel link, busy printers and the NV clear.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "printerlink/CommandLine.h"
#include "printerlink/DlgTestP.h"
#include "printerlink/PrinterLink.h"

using namespace vx;
using namespace vxtest;

namespace {

// Each case gives a command line, the characters and LF check boxes, and the bytes expected in
// hex. A bad token makes the whole line send nothing, the LF included, as the "256" and "-1" cases
// with LF set show.
TEST(TestPrintCommandLine, Tokens) {
    struct Case {
        const char *line;
        bool characters, lf;
        const char *hex;  // "" with error = nothing sent
        bool error;
    } cases[] = {
        {"ESC 64", false, false, "1B40", false},
        {"esc 40h", false, false, "1B40", false},
        {"0x1B &H40 &41 H'42 66 *C", false, false, "1B4041424243", false},
        {"  LF   cr\tx", false, false, "", true},  // a tab stays inside the token
        {"FF", false, false, "0C", false},
        {"$FF 0xFF &HFF &FF H'FF FFh", false, false, "FFFFFFFFFFFF", false},
        {"XON XOFF NUL NULL TAB HT SPC SP SPACE DEL", false, false, "1113000009092020207F", false},
        {"STX ETX EOT ENQ DLE DC1 DC2 DC3 DC4 CAN SUB FS GS", false, false, "020304051011121314181A1C1D", false},
        {"256", false, true, "", true},
        {"-1", false, true, "", true},
        {"0x100", false, false, "", true},
        {"*AB", false, false, "", true},
        {"G", false, false, "", true},
        {"ESC .", false, true, "", true},
        {"$", false, false, "", true},
        {"$G", false, false, "00", false},
        {"0A", false, false, "00", false},
        // A decimal number runs on through a fraction or an exponent.
        {"1E2 2D2 1.5 2.5 9.9 1. 1E- 7e1", false, false, "64C802020A010146", false},
        {"3E2", false, true, "", true},
        {"255 0 007", false, false, "FF0007", false},
        {"", false, true, "0A", false},
        {"", false, false, "", false},
        {"AB C", true, false, "41422043", false},
        {"AB C", true, true, "414220430A", false},
        {" x ", true, false, "207820", false},
        {"\u00e9", true, false, "E9", false},
    };
    // Worked decimals from the table: 1E2 is 100 (64h), 2D2 is 200 (C8h), 1.5 and 2.5 both give
    // 02h, 9.9 gives 0Ah and 7e1 is 70 (46h). 3E2 is 300, too big for a byte, so that line is an
    // error.
    for (const Case &c : cases) {
        // The line goes in as UTF-8, and in character mode é (U+00E9) leaves as the single byte
        // E9h, not as its two UTF-8 bytes.
        const CommandLineResult r = BuildCommandLine(QString::fromUtf8(c.line), c.characters, c.lf);
        EXPECT_EQ(r.error, c.error) << c.line;
        EXPECT_EQ(r.hex, c.hex) << c.line;
    }
}

// Each mnemonic must give its byte both by direct lookup and, spelled in lower case, through the
// whole line builder. A name not in the list, such as BEL, looks up as -1.
TEST(TestPrintCommandLine, EveryMnemonic) {
    const std::pair<const char *, int> m[] = {
        {"NUL", 0x00}, {"NULL", 0x00}, {"STX", 0x02},  {"ETX", 0x03},   {"EOT", 0x04}, {"ENQ", 0x05}, {"TAB", 0x09},
        {"HT", 0x09},  {"LF", 0x0A},   {"FF", 0x0C},   {"CR", 0x0D},    {"DLE", 0x10}, {"DC1", 0x11}, {"XON", 0x11},
        {"DC2", 0x12}, {"DC3", 0x13},  {"XOFF", 0x13}, {"DC4", 0x14},   {"CAN", 0x18}, {"SUB", 0x1A}, {"ESC", 0x1B},
        {"FS", 0x1C},  {"GS", 0x1D},   {"SPC", 0x20},  {"SP", 0x20},    {"SPACE", 0x20}, {"DEL", 0x7F},
    };
    for (auto [name, byte] : m) {
        EXPECT_EQ(CommandMnemonic(name), byte) << name;
        EXPECT_EQ(BuildCommandLine(QString(name).toLower(), false, false).hex, Hex2(byte)) << name;
    }
    EXPECT_EQ(CommandMnemonic("BEL"), -1);
}

TEST(TestPrintPatterns, Bytes) {
    QString all;
    // The range 20h..FFh is 224 bytes of two hex digits each, so the 96 * 2 below cuts the text
    // right after 7Fh.
    for (int b = 0x20; b <= 0xFF; ++b) all += Hex2(b);
    const QString lf7 = QString("0A").repeated(7);
    EXPECT_EQ(TestPatternHex(0, {}), all + lf7);
    EXPECT_EQ(TestPatternHex(1, {}), all.left(96 * 2) + lf7);
    EXPECT_EQ(TestPatternHex(2, {}), all.mid(96 * 2) + lf7);
    // Pattern 3 sends nothing without a parameter; with one it sends ESC Z (1B5A) followed by the
    // parameter as given. Patterns 4 to 6 are five LFs, ESC @ and ESC i.
    EXPECT_EQ(TestPatternHex(3, {}), "");
    const QString param = QString("0123456789ABCDEF01").repeated(2) + "AB";
    EXPECT_EQ(TestPatternHex(3, param), "1B5A" + param);
    EXPECT_EQ(TestPatternHex(4, {}), "0A0A0A0A0A");
    EXPECT_EQ(TestPatternHex(5, {}), "1B40");
    EXPECT_EQ(TestPatternHex(6, {}), "1B69");
}

class TestPrint : public LinkFixture {
protected:
    // Runs fn on the test print dialog that the command opens. The check that driven rose by
    // exactly one shows the dialog was reached once.
    void Run(std::function<void(DlgTestP *)> fn) {
        const int before = driven;
        Drive<DlgTestP>(fn);
        Handlers.MnuFileTestPrint();
        EXPECT_EQ(driven, before + 1);
    }
};

TEST_F(TestPrint, PatternsAndCommandLinesOverThePseudoTerminal) {
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    Run([](DlgTestP *d) {
        EXPECT_EQ(d->windowTitle(), "Test Print");
        EXPECT_EQ(d->LblPort->text(), "COM1:\n19200 bps\nNo Parity\n8 bits\nDTR/DSR ");
        EXPECT_TRUE(d->OptPrint[0]->isChecked());
        d->OptPrint[5]->click();
        d->CmdPrint->click();
        d->TxtCommand->setText("ESC 64 *A");
        d->ChkLF->setChecked(true);
        d->CmdCmdOut->click();
        d->TxtCommand->setText("ESC 256");  // silent: nothing, not even the LF
        d->CmdCmdOut->click();
        EXPECT_TRUE(DlgFlag);
        d->ChkString->setChecked(true);
        d->TxtCommand->setText("AB C");
        d->CmdCmdOut->click();
        EXPECT_EQ(d->TxtCommand->text(), "AB C");
        d->CmdCmdDel->click();
        EXPECT_EQ(d->TxtCommand->text(), "");
    });
    printer.settle();
    // The bytes trace the clicks. Pattern 5 gives 1B 40, and "ESC 64 *A" with LF gives 1B 40 41
    // 0A. "ESC 256" gives nothing. "AB C" as characters, with LF still checked, gives 41 42 20 43
    // 0A.
    EXPECT_EQ(printer.received(), Bytes({0x1B, 0x40, 0x1B, 0x40, 0x41, 0x0A, 0x41, 0x42, 0x20, 0x43, 0x0A}));
    EXPECT_EQ(status(), " Test Print");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TestPrint, JapaneseMenuCaptions) {
    // LangJpn is global, so it is put back at the end to keep later tests in English; the Print
    // button keeps its English caption.
    LangJpn = true;
    Run([](DlgTestP *d) {
        EXPECT_EQ(d->MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d->MnuFileClose->text(), QString::fromUtf8("閉じる(&C)"));
        EXPECT_EQ(d->CmdPrint->text(), "Print");
        ExpectMenuBarFits(*d, *d->MenuBar);
    });
    LangJpn = false;
}

// With IfParallel set, the bytes go to the device file at lptPath. Pattern 1 is the 96 bytes
// 20h..7Fh followed by seven LF bytes, the same as TestPatternHex(1).
TEST_F(TestPrint, ParallelPatternGoesToTheDeviceFile) {
    const QString lpt = lptPath();
    IfParallel = 1;
    Run([](DlgTestP *d) {
        EXPECT_EQ(d->LblPort->text(), "LPT1:\n\nNo receive");
        d->OptPrint[1]->click();
        d->CmdPrint->click();
    });
    QByteArray expect;
    for (int b = 0x20; b <= 0x7F; ++b) expect.append(char(b));
    expect += QByteArray(7, '\n');
    EXPECT_EQ(ReadFile(lpt), expect);
}

TEST_F(TestPrint, BusySerialPrinterGetsNothing) {
    FakeSerialPort *port = UseFakePort();
    // With DSR not held the printer counts as busy: nothing is written, an error box appears and
    // the port is closed again.
    port->dsrHeld = false;
    XonXoff = 1;  // DSR is tested with XON/XOFF as well
    Run([](DlgTestP *d) { d->CmdPrint->click(); });
    EXPECT_TRUE(port->written.isEmpty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Printer is Busy!");
    EXPECT_EQ(boxes()[0].title, "Error!!");
    EXPECT_FALSE(port->isOpen());

    // A printer that takes nothing more: the port is closed, no message.
    boxes().clear();
    port = UseFakePort();
    // The stalled port still holds the two bytes of pattern 6 (ESC i) in written, yet the send
    // ends with no message and a closed port.
    port->stalled = true;
    Run([](DlgTestP *d) {
        d->OptPrint[6]->click();
        d->CmdPrint->click();
    });
    EXPECT_EQ(port->written, Bytes({0x1B, 0x69}));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(port->isOpen());
}

TEST_F(TestPrint, NvClearPatternNeedsAFlashSetAndTheParameter) {
    // A set whose flag letter is R keeps the NV clear option off, as does having no set open
    // (CurRom 0); a set ending in F turns it on.
    OpenSet("0020R");
    Run([](DlgTestP *d) { EXPECT_FALSE(d->OptPrint[3]->isEnabled()); });
    CurRom = 0;
    Run([](DlgTestP *d) { EXPECT_FALSE(d->OptPrint[3]->isEnabled()); });

    OpenSet("0020F");
    FakeSerialPort *port = UseFakePort();
    Run([](DlgTestP *d) {
        ASSERT_TRUE(d->OptPrint[3]->isEnabled());
        d->OptPrint[3]->click();
        d->CmdPrint->click();
    });
    EXPECT_TRUE(port->written.isEmpty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.contains("NV clear parameter is not set in Vemtarix.ini"));

    // The parameter is 38 hex digits, that is 19 bytes, so together with ESC Z the send is 21
    // bytes.
    NvClearParameter = QString("00112233445566778899AABBCCDDEEFF001122");
    Run([](DlgTestP *d) {
        d->OptPrint[3]->click();
        d->CmdPrint->click();
    });
    EXPECT_EQ(port->written, HexTextToBytes("1B5A" + NvClearParameter));
    EXPECT_EQ(port->writes, 21);  // one write per byte
}

}  // namespace
