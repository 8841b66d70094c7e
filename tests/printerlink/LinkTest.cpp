// The printer link over a pseudo-terminal, the parallel device file and the
// port double: exact bytes, raw reads, busy, drain and failures.
#include "LinkFixture.h"

#include "printerlink/PrinterLink.h"

using namespace vx;
using namespace vxtest;

namespace {

TEST(LinkHex, PairsBecomeBytes) {
    EXPECT_EQ(HexTextToBytes("1B40ff00"), Bytes({0x1B, 0x40, 0xFF, 0x00}));
    EXPECT_EQ(HexTextToBytes(""), QByteArray());
    EXPECT_EQ(HexTextToBytes("0A0"), Bytes({0x0A}));  // a lone last digit is no byte
}

class Link : public LinkFixture {};

TEST_F(Link, SerialWritesExactBytesAndReadsRawBytes) {
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    PaceByPrinter(printer);  // a look for input finds every byte the printer sent
    PrinterLink link;
    ASSERT_TRUE(link.OpenLink(LinkKind::Serial));
    EXPECT_TRUE(LinkInUse());
    EXPECT_FALSE(link.PrinterBusy());  // a pseudo-terminal has no DSR line: ready
    EXPECT_TRUE(link.SendHexBytes("1B40FF000D0A"));
    EXPECT_TRUE(link.SendLineText("S1050010AABB00\r\n"));
    const DrainResult d = link.WaitOutputDrained(3000, false);
    EXPECT_FALSE(d.limitReached);
    EXPECT_EQ(d.pending, 0);
    printer.settle();
    EXPECT_EQ(printer.received(), Bytes({0x1B, 0x40, 0xFF, 0x00, 0x0D, 0x0A}) + "S1050010AABB00\r\n");

    printer.send(Bytes({0x5F, 0x80, 0xFF, 0x00, 0x0A}));
    QByteArray got;
    for (int n = link.InputWaiting(); n > 0; n = link.InputWaiting())
        for (; n > 0; --n) got.append(char(link.ReadByte()));
    EXPECT_EQ(got, Bytes({0x5F, 0x80, 0xFF, 0x00, 0x0A}));
    link.CloseLink();
    EXPECT_FALSE(LinkInUse());
    EXPECT_FALSE(win->MSComm->isOpen());
    link.CloseLink();  // closing a closed link is no error
}

TEST_F(Link, OnlyOneOperationHoldsTheLink) {
    PtyPrinter printer;
    PrinterLink first, second;
    ASSERT_TRUE(first.OpenLink(LinkKind::Serial));
    EXPECT_FALSE(second.OpenLink(LinkKind::Serial));
    EXPECT_TRUE(first.isOpen());
    first.CloseLink();
    EXPECT_TRUE(second.OpenLink(LinkKind::Serial));
}

TEST_F(Link, MissingDevicesFailToOpen) {
    ::setenv("VEMTARIX_COM1", path("no/such/tty").toLocal8Bit().constData(), 1);
    win->MSComm->clearBuffers();  // emptying a closed port's buffers is fine
    PrinterLink link;
    EXPECT_FALSE(link.OpenLink(LinkKind::Serial));
    EXPECT_TRUE(link.failed());
    EXPECT_FALSE(LinkInUse());
    ::setenv("VEMTARIX_LPT1", path("no/such/dir/lpt").toLocal8Bit().constData(), 1);
    EXPECT_FALSE(link.OpenLink(LinkKind::Parallel));
}

TEST_F(Link, ParallelWritesTheDeviceFileAndIsNeverBusy) {
    const QString lpt = lptPath();
    PrinterLink link;
    ASSERT_TRUE(link.OpenLink(LinkKind::Parallel));
    EXPECT_FALSE(link.PrinterBusy());
    EXPECT_TRUE(link.SendHexBytes("1B4080FF0A"));
    link.CloseLink();
    EXPECT_EQ(ReadFile(lpt), Bytes({0x1B, 0x40, 0x80, 0xFF, 0x0A}));
}

TEST_F(Link, BusyAndStalledPortDouble) {
    FakeSerialPort *port = UseFakePort();
    PrinterLink link;
    ASSERT_TRUE(link.OpenLink(LinkKind::Serial));
    port->dsrHeld = false;
    EXPECT_TRUE(link.PrinterBusy());
    port->dsrHeld = true;
    EXPECT_FALSE(link.PrinterBusy());
    port->stalled = true;
    const DrainResult d = link.WaitOutputDrained(3000, false);  // the clock is scaled to 0
    EXPECT_TRUE(d.limitReached);
    EXPECT_EQ(d.pending, 1);
    link.CloseLink();
    EXPECT_FALSE(port->isOpen());
}

TEST_F(Link, AVanishedPrinterIsAFailureNotAHang) {
    auto printer = std::make_unique<PtyPrinter>();
    PrinterLink link;
    ASSERT_TRUE(link.OpenLink(LinkKind::Serial));
    printer.reset();  // both sides of the terminal gone
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
        link.SendLineText(QByteArray(64, 'A'));
        link.InputWaiting();
        link.ReadByte();
        failed = link.failed();
    }
    EXPECT_TRUE(failed);
    link.CloseLink();
    EXPECT_FALSE(LinkInUse());
}

}  // namespace
