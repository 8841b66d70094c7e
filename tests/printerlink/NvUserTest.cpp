// NV user glyphs: the layout test, the commands, replies, the registration
// bytes of each mode on a pseudo-terminal and the device file, busy
// printers, and receives with right and wrong replies.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/NvUser.h"
#include "printerlink/PrinterLink.h"

#include <QTimer>

using namespace vx;
using namespace vxtest;

namespace {

// Clear parameter text for mode 3: NvRegistrationCommand puts it after 1B5A unchanged, and the
// pseudo-terminal test expects those same hex pairs on the wire.
const QString kParam = "00112233445566778899AABBCCDDEEFF001122";

// Stores the glyph a reply carries at its place in img, as a receive does;
// false when the reply carries none.
bool StoreReply(const QByteArray &reply, bool fontB, int k, RomImage &img) {
    // NvReplyGlyph gives an empty string for each reply it rejects (wrong first or last byte,
    // wrong length for the font, a glyph number outside the table, as CommandsAndReplies checks),
    // so img is written only for an accepted reply.
    const QString glyph = NvReplyGlyph(reply, fontB, k);
    if (glyph.isEmpty()) return false;
    WriteGlyphHex(img, NvGlyphAddress(fontB, k), glyph);
    return true;
}

// Fixture with set 1 open and both NV tables present. Every byte of pages 60h to 7Fh holds (page +
// offset) & 0xFF, so a byte a receive left alone can be told from one it wrote, which Answer makes
// (linear address ^ A5h) & 0xFF.
class NvUser : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // Row 60 names tables at 6000h and 7200h. With the default glyph sizes of 36 and 27 bytes,
        // NvLayoutOf reports both fonts and the both mode, as the first layout case shows.
        OpenSet("0020F", "006000007200");
        // A recognisable NV area: byte = low byte of its address.
        for (int p = 0x60; p <= 0x7F; ++p)
            for (int o = 0; o < 256; ++o) RomPage.setByte({0, p, o}, (p + o) & 0xFF);
    }
    // Shows the dialog through the main window's command, working it with fn.
    void Run(std::function<void(DlgNVUsr *)> fn) {
        // The count of dialogs worked through Drive must rise by exactly one, so a command that
        // never shows the dialog fails here instead of silently skipping fn.
        const int before = driven;
        Drive<DlgNVUsr>(fn);
        Handlers.MnuFileNVUserSet();
        EXPECT_EQ(driven, before + 1);
    }
    QByteArray Pages(int first, int last) {
        QByteArray b;
        // Each page is 512 hex characters, turned into its 256 bytes. Pages(0x60, 0x7F) is 32
        // pages, 8192 bytes, the data mode 0 registers.
        for (int p = first; p <= last; ++p) b += HexTextToBytes(QString::fromLatin1(RomPage.page(0, p), 512));
        return b;
    }
    // A printer answering every read command with the glyph bytes it holds.
    static QByteArray Answer(const QByteArray &cmd, int badFromA = 1000, int badFromB = 1000) {
        // Anything but a complete 10-byte read command gets an empty reply, so a responder fed a
        // partial command sends nothing.
        if (cmd.size() != 10 || !cmd.startsWith(Bytes({0x1C, 0x67, 0x34, 0x00}))) return {};
        // The address is little-endian in bytes 4 and 5, and the glyph size is byte 8. For
        // NvReadCommand(false, 7) that is 60FCh and 36, giving fontB false and k = (60FCh - 6000h)
        // / 36 = 7.
        const int addr = quint8(cmd[4]) | (quint8(cmd[5]) << 8);
        const int n = quint8(cmd[8]);
        const bool fontB = addr >= 0x7200;
        const int k = (addr - (fontB ? 0x7200 : 0x6000)) / n;
        QByteArray r(1, char(0x5F));
        // The reply is 5Fh, the n glyph bytes, then 00h. Each glyph byte is its own linear address
        // XOR A5h, so a stored glyph can be checked byte by byte against its address.
        for (int i = 0; i < n; ++i) r.append(char((addr + i) ^ 0xA5));
        r.append(char(0));
        // A badFromA or badFromB of 0 makes every reply of that font one byte short. The default
        // 1000 never triggers, since k stays below 128.
        if (k >= (fontB ? badFromB : badFromA)) r.chop(1);  // one byte short
        return r;
    }
};

// The cases show the rules NvLayoutOf keeps. A font is offered only when its table sits at its
// address and its glyph size matches (36 for A, 27 for B). Both needs the two tables and no
// further nonzero one, and an empty row offers nothing.
TEST(NvUserLayout, ByCodePage60AndGlyphSizes) {
    struct Case {
        const char *row;
        int a, b;
        bool fontA, fontB, both;
    } cases[] = {
        {"006000007200", 36, 27, true, true, true},
        {"006000007200000000", 36, 27, true, true, true},
        {"006000", 36, 27, true, false, false},
        {"006000", 36, 0, true, false, false},
        {"000000007200", 36, 27, false, true, false},
        {"006000007200", 24, 27, false, true, false},
        {"006000007200001000", 36, 27, true, true, false},  // a Font C table
        {"", 36, 27, false, false, false},
    };
    for (const Case &c : cases) {
        RomData[1][60] = c.row;
        BytesPerGlyph[0] = Byte(c.a);
        BytesPerGlyph[1] = Byte(c.b);
        const NvLayout l = NvLayoutOf(1);
        EXPECT_EQ(l.fontA, c.fontA) << c.row;
        EXPECT_EQ(l.fontB, c.fontB) << c.row;
        EXPECT_EQ(l.both, c.both) << c.row;
    }
    // RomData is global and this test uses no fixture, so it empties the row it set.
    RomData[1][60].clear();
}

TEST(NvUserCommands, CommandsAndReplies) {
    // The page counts of the three modes are 20h pages (60h to 7Fh), 12h pages (60h to 71h) and
    // 0Eh pages (72h to 7Fh). These match the bytes the registration tests expect after each
    // command. Mode 3 without a parameter gives no command at all.
    EXPECT_EQ(NvRegistrationCommand(0, {}), "1C673300006000000020");
    EXPECT_EQ(NvRegistrationCommand(1, {}), "1C673300006000000012");
    EXPECT_EQ(NvRegistrationCommand(2, {}), "1C67330000720000000E");
    EXPECT_EQ(NvRegistrationCommand(3, {}), "");
    EXPECT_EQ(NvRegistrationCommand(3, kParam), "1B5A" + kParam);
    EXPECT_EQ(NvReadCommand(false, 7), "1C673400FC6000002400");
    EXPECT_EQ(NvReadCommand(true, 0), "1C673400007200001B00");
    // 7200h + 127 * 27 = 7F65h, sent low byte first as 65 7F, then 1Bh = 27 bytes.
    EXPECT_EQ(NvReadCommand(true, 127), "1C673400657F00001B00");  // 7200h + 127 * 27

    // Font A glyph 7 spans pages 60h and 61h.
    RomImage img;
    // This is a Font A reply: 5Fh, 36 bytes 80h to A3h, then 00h. Glyph 7 starts at 60FCh, so four
    // bytes fill 60FCh to 60FFh and the other 32 run to 611Fh, while 6120h stays zero.
    QByteArray reply(1, char(0x5F));
    for (int i = 0; i < 36; ++i) reply.append(char(0x80 + i));
    reply.append(char(0));
    ASSERT_TRUE(StoreReply(reply, false, 7, img));
    EXPECT_EQ(img.byteAt({0, 0x60, 0xFC}), 0x80);
    EXPECT_EQ(img.byteAt({0, 0x60, 0xFF}), 0x83);
    EXPECT_EQ(img.byteAt({0, 0x61, 0x00}), 0x84);
    EXPECT_EQ(img.byteAt({0, 0x61, 0x1F}), 0xA3);
    EXPECT_EQ(img.byteAt({0, 0x61, 0x20}), 0x00);

    RomImage untouched;
    // Each rejected variant must leave untouched all zero. The variants are a first byte of 5Eh, a
    // last byte of 01h, a reply cut to 37 bytes, and the 38-byte reply read as Font B, which
    // expects 27 glyph bytes.
    QByteArray bad = reply;
    bad[0] = 0x5E;
    EXPECT_FALSE(StoreReply(bad, false, 0, untouched));
    bad = reply;
    bad.back() = 0x01;
    EXPECT_FALSE(StoreReply(bad, false, 0, untouched));
    EXPECT_FALSE(StoreReply(reply.left(37), false, 0, untouched));
    EXPECT_FALSE(StoreReply(reply, true, 0, untouched));  // 38 bytes is no Font B reply
    EXPECT_EQ(std::string(untouched.data(), 72), std::string(72, '0'));
    // Glyph numbers outside the table store nothing, neither past the NV
    // area (Font A glyph 128 would land on Font B) nor before the image.
    for (int k : {128, -1, -60000}) EXPECT_FALSE(StoreReply(reply, false, k, untouched)) << k;
    // Glyph 128 of Font A would start at 6000h + 128 * 36 = 7200h, and glyph -1 at 5FDCh; both
    // places stay zero.
    EXPECT_EQ(untouched.byteAt({0, 0x72, 0}), 0);
    EXPECT_EQ(untouched.byteAt({0, 0x5F, 0xDC}), 0);
}

TEST_F(NvUser, LoadOffersWhatTheSetAllows) {
    // With both fonts all four modes are enabled. Choosing mode 3, the clear, turns Receive off,
    // and choosing a font mode turns it back on.
    Run([](DlgNVUsr *d) {
        EXPECT_EQ(d->windowTitle(), "NV User Data Resgistration/Receive");
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(d->OptNVUser[i]->isEnabled()) << i;
        EXPECT_TRUE(d->CmdReceive->isEnabled());
        d->OptNVUser[3]->click();
        EXPECT_FALSE(d->CmdReceive->isEnabled());
        d->OptNVUser[1]->click();
        EXPECT_TRUE(d->CmdReceive->isEnabled());
    });
    // Closed without an operation: a failure, and the table is redrawn.
    EXPECT_EQ(status(), " Failed to NV User setting.");
    // DlgParam stays empty when no operation ran, while a registration leaves "W" in it.
    EXPECT_TRUE(DlgParam.isEmpty());

    RomData[1][60] = "006000";
    // With only Font A in row 60, the modes needing Font B are off, and so are Receive and Regist
    // until mode 1 is chosen.
    Run([](DlgNVUsr *d) {
        EXPECT_FALSE(d->OptNVUser[0]->isEnabled());
        EXPECT_TRUE(d->OptNVUser[1]->isEnabled());
        EXPECT_FALSE(d->OptNVUser[2]->isEnabled());
        EXPECT_TRUE(d->OptNVUser[3]->isEnabled());
        EXPECT_FALSE(d->CmdReceive->isEnabled());
        EXPECT_FALSE(d->CmdRegist->isEnabled());
        d->OptNVUser[1]->click();
        EXPECT_TRUE(d->CmdReceive->isEnabled());
        EXPECT_TRUE(d->CmdRegist->isEnabled());
    });

    IfParallel = 1;
    RomData[1][60] = "006000007200";
    // On the parallel link the label says no receive, and Receive stays off whatever mode is
    // chosen.
    Run([](DlgNVUsr *d) {
        EXPECT_EQ(d->LblPort->text(), "LPT1:\n\nNo receive");
        EXPECT_FALSE(d->CmdReceive->isEnabled());
        d->OptNVUser[1]->click();
        EXPECT_FALSE(d->CmdReceive->isEnabled());
    });
}

TEST_F(NvUser, RegistrationBytesOfEachModeOnThePseudoTerminal) {
    NvClearParameter = kParam;
    struct Case {
        int mode;
        QByteArray bytes;
    } cases[] = {
        {0, HexTextToBytes("1C673300006000000020") + Pages(0x60, 0x7F)},
        {1, HexTextToBytes("1C673300006000000012") + Pages(0x60, 0x71)},
        {2, HexTextToBytes("1C67330000720000000E") + Pages(0x72, 0x7F)},
        {3, HexTextToBytes("1B5A" + kParam)},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh printer. Its constructor points VEMTARIX_COM1 at its terminal and
        // its destructor clears it, so each case starts with an empty received().
        PtyPrinter printer;
        ASSERT_TRUE(printer.ok());
        Run([&](DlgNVUsr *d) {
            d->OptNVUser[c.mode]->click();
            d->CmdRegist->click();
            EXPECT_EQ(d->CmdCancel->text(), "Close");
            EXPECT_TRUE(d->CmdRegist->isEnabled());
        });
        // settle() returns once the printer thread has read every byte written before it, so
        // received() holds the whole registration.
        printer.settle();
        EXPECT_EQ(printer.received(), c.bytes) << c.mode;
        EXPECT_EQ(status(), " Completed...") << c.mode;
        EXPECT_EQ(DlgParam, "W");
        EXPECT_FALSE(win->PrBar->isVisible());
    }
    // No case shows a message, and registration leaves the set unedited.
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(RomEdited);
}

TEST_F(NvUser, RegistrationOverTheParallelDeviceAndOneWritePerByte) {
    const QString lpt = lptPath();
    IfParallel = 1;
    Run([](DlgNVUsr *d) {
        d->OptNVUser[2]->click();
        d->CmdRegist->click();
    });
    EXPECT_EQ(ReadFile(lpt), HexTextToBytes("1C67330000720000000E") + Pages(0x72, 0x7F));
    EXPECT_EQ(status(), " Completed...");

    IfParallel = 0;
    FakeSerialPort *port = UseFakePort();
    Run([](DlgNVUsr *d) { d->CmdRegist->click(); });
    // 10 command bytes plus 32 pages of 256 bytes: the fake port counts one write per byte sent.
    EXPECT_EQ(port->writes, 10 + 8192);
}

TEST_F(NvUser, BusyPrinters) {
    // Busy at the start: the message, nothing sent.
    FakeSerialPort *port = UseFakePort();
    port->dsrHeld = false;
    Run([](DlgNVUsr *d) { d->CmdRegist->click(); });
    EXPECT_TRUE(port->written.isEmpty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Printer is busy!!");
    EXPECT_EQ(boxes()[0].title, "Error!!");
    EXPECT_EQ(status(), " Failed to NV User setting.");

    // Busy right after the command: the command only.
    boxes().clear();
    port = UseFakePort();
    // DSR drops once the ten command bytes are written, so no page follows and the busy message is
    // shown once.
    port->busyAfterWrites = 10;
    Run([](DlgNVUsr *d) { d->CmdRegist->click(); });
    EXPECT_EQ(port->written, HexTextToBytes("1C673300006000000020"));
    EXPECT_EQ(boxes().size(), 1u);

    // Busy after the first page: that page, then a quiet stop.
    boxes().clear();
    port = UseFakePort();
    // DSR drops after the command and the first 256-byte page.
    port->busyAfterWrites = 10 + 256;
    Run([](DlgNVUsr *d) { d->CmdRegist->click(); });
    EXPECT_EQ(port->written, HexTextToBytes("1C673300006000000020") + Pages(0x60, 0x60));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(status(), " Failed to NV User setting.");

    // A stalled output after the command counts as busy as well.
    boxes().clear();
    port = UseFakePort();
    // outBufferCount stays 1 and the fixture scales the clock to zero, so the drain after the
    // command reaches its limit at once.
    port->stalled = true;
    Run([](DlgNVUsr *d) { d->CmdRegist->click(); });
    EXPECT_EQ(port->written, HexTextToBytes("1C673300006000000020"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Printer is busy!!");
    EXPECT_FALSE(port->isOpen());

    // A clear to a busy printer: nothing, no message.
    boxes().clear();
    NvClearParameter = kParam;
    port = UseFakePort();
    port->dsrHeld = false;
    Run([](DlgNVUsr *d) {
        d->OptNVUser[3]->click();
        d->CmdRegist->click();
    });
    EXPECT_TRUE(port->written.isEmpty());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(NvUser, ClearWithoutTheParameterSendsNothing) {
    // NvClearParameter is not set here, so mode 3 stops before opening the port: opens stays 0 and
    // one message is shown.
    FakeSerialPort *port = UseFakePort();
    Run([](DlgNVUsr *d) {
        d->OptNVUser[3]->click();
        d->CmdRegist->click();
    });
    EXPECT_EQ(port->opens, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.contains("NV clear parameter is not set in Vemtarix.ini"));
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(NvUser, ReceiveOfAllFontsStoresAndMarksEveryGlyph) {
    FakeSerialPort *port = UseFakePort();
    // The fake port gets one write per byte, so a reply is appended only when the written total
    // reaches a multiple of ten, that is after each full command.
    port->onWrite = [&port](const QByteArray &) {
        // Answer once the ten command bytes are in.
        if (port->written.size() % 10 != 0) return QByteArray();
        return Answer(port->written.right(10));
    };
    RomEdited = false;
    Run([](DlgNVUsr *d) { d->CmdReceive->click(); });
    // 128 glyphs per font, two fonts, 10 bytes per read command.
    EXPECT_EQ(port->writes, 256 * 10);
    EXPECT_EQ(port->written.left(20), HexTextToBytes("1C673400006000002400" "1C673400246000002400"));
    EXPECT_EQ(port->written.right(10), HexTextToBytes("1C673400657F00001B00"));
    // Font A spans 128 * 36 = 1200h bytes, from 6000h to 71FFh; Font B spans 128 * 27 = D80h
    // bytes, from 7200h to 7F7Fh.
    for (int a = 0x6000; a <= 0x71FF; ++a) ASSERT_EQ(RomPage.byteAt(RomAddress::fromLinear(a)), (a ^ 0xA5) & 0xFF);
    for (int a = 0x7200; a <= 0x7F7F; ++a) ASSERT_EQ(RomPage.byteAt(RomAddress::fromLinear(a)), (a ^ 0xA5) & 0xFF);
    EXPECT_EQ(RomPage.byteAt({0, 0x7F, 0x80}), (0x7F + 0x80) & 0xFF);  // beyond Font B: untouched
    // Index 0 of the last dimension is Font A and index 1 is Font B, as the wrong-reply test shows
    // by checking each font on its own.
    for (int k = 0; k < 128; ++k) {
        EXPECT_EQ(GlyphMark[60][k][0], MarkChanged);
        EXPECT_EQ(GlyphMark[60][k][1], MarkChanged);
    }
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(status(), " Completed...");
    EXPECT_TRUE(DlgParam.isEmpty());
}

TEST_F(NvUser, ABusyPrinterIsStillReadFrom) {
    // With DSR low and XonXoff set, the Font B receive still sends all 128 read commands and shows
    // no busy message.
    XonXoff = 1;
    FakeSerialPort *port = UseFakePort();
    port->dsrHeld = false;
    port->onWrite = [&port](const QByteArray &) {
        if (port->written.size() % 10 != 0) return QByteArray();
        return Answer(port->written.right(10));
    };
    Run([](DlgNVUsr *d) {
        d->OptNVUser[2]->click();
        d->CmdReceive->click();
    });
    EXPECT_EQ(port->writes, 128 * 10);
    EXPECT_EQ(GlyphMark[60][127][1], MarkChanged);
    EXPECT_EQ(status(), " Completed...");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(NvUser, AWrongReplyEndsThatFontButTheOtherIsStillRead) {
    FakeSerialPort *port = UseFakePort();
    port->onWrite = [&port](const QByteArray &) {
        if (port->written.size() % 10 != 0) return QByteArray();
        // Every Font A reply is one byte short, so Font A ends after its first command while Font
        // B still runs through all 128.
        return Answer(port->written.right(10), /*badFromA=*/0);
    };
    Run([](DlgNVUsr *d) { d->CmdReceive->click(); });
    EXPECT_EQ(port->writes, 10 + 128 * 10);  // one Font A command, all of Font B
    // 60h is the fixture's value at 6000h, (60h + 0) & FFh.
    EXPECT_EQ(RomPage.byteAt({0, 0x60, 0}), 0x60);  // Font A unchanged
    EXPECT_EQ(GlyphMark[60][0][0], MarkNone);
    EXPECT_EQ(GlyphMark[60][127][1], MarkChanged);
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

// The waits for each reply take no time: the printer paces the reads.
TEST_F(NvUser, ReceiveFromAPrinterOnThePseudoTerminal) {
    int answered = 0;
    // This runs on the printer thread. It consumes whole 10-byte commands and leaves a partial one
    // in the buffer for the next call.
    PtyPrinter printer([&answered](QByteArray &in) {
        QByteArray out;
        while (in.size() >= 10) {
            // Eight good glyphs, then one byte too many.
            out += Answer(in.left(10));
            // From the ninth command on, the reply has one byte too many, so glyph 8 is rejected
            // and the receive stops: nine commands, 90 bytes, reach the printer.
            if (++answered > 8) out += Bytes({0x00});
            in.remove(0, 10);
        }
        return out;
    });
    ASSERT_TRUE(printer.ok());
    PaceByPrinter(printer);
    Run([](DlgNVUsr *d) {
        d->OptNVUser[1]->click();
        d->CmdReceive->click();
    });
    for (int k = 0; k < 8; ++k) EXPECT_EQ(GlyphMark[60][k][0], MarkChanged) << k;
    EXPECT_EQ(GlyphMark[60][8][0], MarkNone);
    // Glyph 7 ran over into page 61h.
    EXPECT_EQ(RomPage.byteAt({0, 0x60, 0xFC}), (0x60FC ^ 0xA5) & 0xFF);
    EXPECT_EQ(RomPage.byteAt({0, 0x61, 0x1F}), (0x611F ^ 0xA5) & 0xFF);
    EXPECT_EQ(RomPage.byteAt({0, 0x61, 0x20}), (0x61 + 0x20) & 0xFF);
    EXPECT_EQ(printer.received().size(), 9 * 10);
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(NvUser, ASilentPrinterEndsEachFontAfterItsFirstCommand) {
    // The clock runs at a hundredth, so each reply wait for a printer that never answers ends
    // quickly but still ends.
    vxtest::ScopedTimeScale scale(0.01);
    PtyPrinter printer;  // reads, never answers
    ASSERT_TRUE(printer.ok());
    // The 32 NV pages as hex text, 512 characters each, must stay as the fixture filled them.
    const std::string before(RomPage.page(0, 0x60), 512 * 32);
    Run([](DlgNVUsr *d) { d->CmdReceive->click(); });
    printer.settle();
    // Only glyph 0 of each font is asked for: 6000h with 24h bytes, then 7200h with 1Bh bytes.
    EXPECT_EQ(printer.received(), HexTextToBytes("1C673400006000002400" "1C673400007200001B00"));
    EXPECT_EQ(std::string(RomPage.page(0, 0x60), 512 * 32), before);
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(NvUser, ButtonsStayOffWhileAnOperationRuns) {
    vxtest::ScopedTimeScale scale(0.01);  // the waits run events
    FakeSerialPort *port = UseFakePort();
    port->onWrite = [&port](const QByteArray &) {
        if (port->written.size() % 10 != 0) return QByteArray();
        return Answer(port->written.right(10));
    };
    bool locked = false;
    Run([&](DlgNVUsr *d) {
        d->OptNVUser[1]->click();
        // The zero-delay timer fires inside the receive's own event processing, so it sees the
        // dialog mid-operation.
        QTimer::singleShot(0, d, [d, &locked] {
            locked = d->running() && !d->CmdRegist->isEnabled() && !d->CmdReceive->isEnabled() &&
                     !d->CmdCancel->isEnabled() && !d->OptNVUser[0]->isEnabled();
            d->Regist();  // a second operation is refused
            d->close();   // and so is closing
        });
        d->CmdReceive->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->CmdRegist->isEnabled());
        EXPECT_TRUE(d->CmdCancel->isEnabled());
    });
    EXPECT_TRUE(locked);
    // Only the 128 Font A reads of mode 1 reach the port, so the Regist called from the timer
    // wrote nothing.
    EXPECT_EQ(port->writes, 128 * 10);  // the Font A reads only
    EXPECT_EQ(status(), " Completed...");
}

TEST_F(NvUser, APrinterVanishingMidRegistrationFailsIt) {
    // self is set only after construction, so the responder checks it before use. gone makes the
    // master close only once, as soon as 266 bytes have arrived.
    PtyPrinter *self = nullptr;
    std::atomic<bool> gone{false};
    PtyPrinter printer([&](QByteArray &in) {
        // The printer goes away after the command and the first page.
        if (in.size() >= 10 + 256 && self && !gone.exchange(true)) self->closeMaster();
        return QByteArray();
    });
    self = &printer;
    ASSERT_TRUE(printer.ok());
    PaceByPrinter(printer);
    Run([](DlgNVUsr *d) {
        d->CmdRegist->click();
        EXPECT_FALSE(d->running());
        EXPECT_TRUE(d->CmdRegist->isEnabled());
    });
    EXPECT_TRUE(gone);
    // Exactly the command and the first page arrive; the write after the close fails and ends the
    // registration.
    EXPECT_EQ(printer.received().size(), 10 + 256);  // nothing sent once it failed
    // The failure closes the port and releases the link, yet DlgParam is "W" as after a completed
    // registration.
    EXPECT_FALSE(win->MSComm->isOpen());
    EXPECT_FALSE(LinkInUse());
    EXPECT_EQ(status(), " Failed to NV User setting.");
    EXPECT_EQ(DlgParam, "W");
}

TEST_F(NvUser, APortThatCannotOpenFailsAndTheDialogStaysUsable) {
    ::setenv("VEMTARIX_COM1", path("gone").toLocal8Bit().constData(), 1);
    Run([](DlgNVUsr *d) {
        d->CmdReceive->click();
        // DlgFlag is set after each failed attempt, the dialog leaves its running state and its
        // buttons come back, and no message box is shown.
        EXPECT_TRUE(DlgFlag);
        EXPECT_FALSE(d->running());
        EXPECT_TRUE(d->CmdReceive->isEnabled());
        d->CmdRegist->click();
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(d->CmdCancel->text(), "Close");
    });
    EXPECT_EQ(status(), " Failed to NV User setting.");
    EXPECT_EQ(DlgParam, "W");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
