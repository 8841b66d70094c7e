// ROM transfer: send ranges by the size digit, the exact lines a printer on
// a pseudo-terminal receives, busy and STOP; the record stream reader and
// receives of good and broken streams.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "core/RomWriters.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/RomTransfer.h"

#include <QProcess>
#include <QTimer>

using namespace vx;
using namespace vxtest;

namespace {

TEST(TransferRange, BySizeDigit) {
    struct Case {
        QChar digit;
        const char *text;
        int bank, page;
    } cases[] = {
        {'0', "64K (000000h -- 001FFFh)", 0, 0x1F},  {'1', "128K (000000h -- 003FFFh)", 0, 0x3F},
        {'2', "256K (000000h -- 007FFFh)", 0, 0x7F}, {'3', "512K (000000h -- 00FFFFh)", 0, 0xFF},
        {'4', "1M (000000h -- 01FFFFh)", 1, 0xFF},   {'5', "2M (000000h -- 03FFFFh)", 3, 0xFF},
        {'6', "4M (000000h -- 07FFFFh)", 7, 0xFF},   {'7', "8M (000000h -- 0FFFFFh)", 15, 0xFF},
        {'8', "16M (000000h -- 1FFFFFh)", 31, 0xFF}, {'9', "?" "?(512K) (000000h -- 00FFFFh)", 0, 0xFF},
        {QChar(), "?" "?(512K) (000000h -- 00FFFFh)", 0, 0xFF},
    };
    for (const Case &c : cases) {
        const RomSendRange r = RomSendRangeOf(c.digit.isDigit() ? c.digit.unicode() - '0' : -1);
        EXPECT_EQ(r.sizeText, c.text) << QString(c.digit).toStdString();
        EXPECT_EQ(r.lastBank, c.bank);
        EXPECT_EQ(r.lastPage, c.page);
    }
    EXPECT_EQ(RomSendAddressText(1, 0x60, 0xF0), "0160F0h");
}

// Feeds a whole stream; returns the step of the last byte.
RomStreamReader::Step FeedAll(RomStreamReader &r, const QByteArray &s) {
    RomStreamReader::Step st = RomStreamReader::Step::More;
    for (char c : s) {
        st = r.Feed(quint8(c));
        if (st == RomStreamReader::Step::Error) break;
    }
    return st;
}

QByteArray Rec(const QString &dataHex, const RomAddress &a) { return MakeSRecord(dataHex, a).toLatin1() + "0D0A"; }

TEST(TransferStream, RecordsAndFaults) {
    using F = RomStreamReader::Fault;
    const QByteArray s9 = "S9030000FC0D0A";
    struct Case {
        const char *name;
        QByteArray stream;
        F fault;
        bool endSeen;
        std::uint32_t at;
        const char *digits;  // expected at linear address `at` afterwards
    } cases[] = {
        {"S1 and S2 stored", Rec("A1B2C3", {0, 0x12, 0x34}) + Rec("0D0A0D0A", {5, 6, 7}) + s9, F::None, true, 0x050607,
         "0D0A0D0A"},
        {"0D0A inside the data is data", Rec("110D0A22", {0, 0x20, 0}) + s9, F::None, true, 0x2000, "110D0A22"},
        {"count 0Dh, address 0A.. is no record end", Rec("00112233445566778899", {0, 0x0A, 0x10}) + s9, F::None, true,
         0x0A10, "00112233445566778899"},
        {"records after S9 are passed over", s9 + Rec("5566", {0, 0, 0}), F::None, true, 0, "FFFF"},
        {"bad checksum", "S1050010AABB000D0A", F::BadChecksum, false, 0x10, "FFFF"},
        {"a record of 9 characters or fewer", "S101FE0D0A", F::ShortRecord, false, 0, "FF"},
        {"lower-case digit", "S1050010aabb", F::BadByte, false, 0x10, "FFFF"},
        {"a CR byte", "S105\r", F::BadByte, false, 0, "FF"},
        {"a record not ending where its count says", "S1050010AABB99AA0D0A", F::CountOverrun, false, 0x10, "FFFF"},
        {"an S2 bank beyond the image", "S2062000001122A60D0A", F::BeyondImage, false, 0, "FF"},
        {"data running past the image end", Rec("010203", {0x1F, 0xFF, 0xFE}), F::BeyondImage, false, 0x1FFFFE,
         "FFFF"},
        {"S1 past FFFFh runs on into bank 1", Rec("01020304", {0, 0xFF, 0xFE}) + s9, F::None, true, 0xFFFE, "01020304"},
        {"S5 is passed over", "S5030001FB0D0A" + s9, F::None, true, 0, "FF"},
        // An "S" in a field read as -1 once: offset "SF" became -1 and its
        // data went before the image. The checksums match the bytes as read.
        {"an S inside the offset", "S10500SFAABB960D0A" + s9, F::BadDigit, false, 0, "FFFF"},
        {"an S inside the data", "S1050000AS", F::BadDigit, false, 0, "FF"},
        {"an S inside the count", "S1S50000AABB" + s9, F::BadDigit, false, 0, "FF"},
        {"an S in the type", "SS050000AABB0D0A", F::BadDigit, false, 0, "FF"},
    };
    for (const Case &c : cases) {
        RomImage img;
        img.fill('F');
        RomStreamReader r(img);
        FeedAll(r, c.stream);
        EXPECT_EQ(r.fault(), c.fault) << c.name;
        EXPECT_EQ(r.endSeen(), c.endSeen) << c.name;
        const std::string d(c.digits);
        EXPECT_EQ(std::string(img.data() + 2 * std::size_t(c.at), d.size()), d) << c.name;
    }
}

TEST(TransferStream, ProgressCyclesBetween20And81) {
    RomImage img;
    RomStreamReader r(img);
    const QByteArray rec = "S9030000FC0D0A";
    int top = 0;
    for (int i = 0; i < 300; ++i) {
        FeedAll(r, rec);
        top = std::max(top, r.progress());
        if (i > 100) EXPECT_GE(r.progress(), 20);
    }
    EXPECT_EQ(top, 81);
}

TEST(TransferStream, OverlongTextIsDroppedAndCollectionGoesOn) {
    RomImage img;
    img.fill('F');
    RomStreamReader r(img);
    // 201 characters that never form a record, then a good record.
    QByteArray junk(201, '1');
    FeedAll(r, junk + "S1050010AABB850D0A");
    EXPECT_EQ(r.fault(), RomStreamReader::Fault::None);
    EXPECT_EQ(std::string(img.data() + 0x20, 4), "AABB");
}

class Transfer : public LinkFixture {
protected:
    // Runs File > Transfer ROM Data (or Get ROM Data) with Start confirmed;
    // extra runs inside the dialog before Start.
    void RunTransfer(bool send, std::function<void(DlgROMWR *)> extra = {}) {
        Drive<DlgROMWR>([this, extra](DlgROMWR *d) {
            dlgTitle = d->windowTitle();
            sizeText = d->LblROMSize->text();
            if (extra) extra(d);
            platform::msgBoxScript().answers.push_back(platform::Answer::Ok);
            d->MnuFileStart->trigger();
            comment = d->LblComment->text();
            stopShown = d->CmdStop->isVisible();
            menuEnabled = d->MnuFile->isEnabled();
            progress = d->PrBarAddr->value();
            progressMax = d->PrBarAddr->maximum();
            visibleAfter = d->isVisible();
        });
        const int before = driven;
        {
            HangWatchdog watchdog(send ? "the ROM data send" : "the ROM data receive");
            if (send) Handlers.MnuFileSendROMData();
            else Handlers.MnuFileGetROMData();
        }
        EXPECT_EQ(driven, before + 1);
    }
    QString dlgTitle, sizeText, comment;
    bool stopShown = true, menuEnabled = false, visibleAfter = false;
    int progress = -1, progressMax = -1;
};

// The lines the image sends for the range, each with CR LF.
QByteArray ExpectedLines(int lastBank, int lastPage) {
    QByteArray all;
    for (int b = 0; b <= lastBank; ++b)
        for (int p = 0; p <= lastPage; ++p)
            for (int k = 0; k < 16; ++k) all += RomSendLine(RomPage, b, p, k);
    return all;
}

TEST_F(Transfer, SendsEveryRecordOfTheRangeWithCrLfAndNothingElse) {
    OpenSet("0000F");  // 64K: bank 0, pages 00h..1Fh
    RomPage.setByte({0, 0, 0}, 0x12);
    RomPage.setByte({0, 0x1F, 0xFF}, 0x34);               // last byte of the range
    RomPage.setByte({0, 0x20, 0x00}, 0x56);               // just beyond it
    RomPage.setPageText(0, 5, std::string(512, '0'));     // a whole page of 00h
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    RunTransfer(true);
    printer.settle();
    EXPECT_EQ(dlgTitle, "Writing the ROM Data");
    EXPECT_EQ(sizeText, "64K (000000h -- 001FFFh)");
    EXPECT_EQ(status(), " Transfer ROM Data");
    const QByteArray got = printer.received();
    QByteArray expect = "S104000012E9\r\n";  // FFh runs dropped from the block
    for (int k = 0; k < 16; ++k) expect += MakeSRecord(QString(32, '0'), {0, 5, 16 * k}).toLatin1() + "\r\n";
    expect += "S1041FFF34A9\r\n";
    EXPECT_EQ(got, expect);
    EXPECT_EQ(comment, "Completed!!");
    EXPECT_EQ(progress, progressMax);
    EXPECT_EQ(progressMax, 0x1F + 5);
    EXPECT_FALSE(stopShown);
    EXPECT_TRUE(menuEnabled);
    EXPECT_FALSE(win->MSComm->isOpen());
}

TEST_F(Transfer, SentLinesReadBackWithSrecCatGiveTheImage) {
    OpenSet("0030F");
    std::uint32_t x = 7;
    for (int p = 0; p < 256; ++p)
        for (int o = 0; o < 256; ++o) {
            x = x * 1103515245u + 12345u;
            // Runs of FFh now and then, so records are shortened as well.
            const int v = (x >> 20) % 5 == 0 ? 0xFF : int((x >> 8) & 0xFF);
            RomPage.setByte({0, p, o}, v);
        }
    PtyPrinter printer;
    RunTransfer(true);
    printer.settle();
    ASSERT_EQ(comment, "Completed!!");
    const QString hex = path("sent.hex"), bin = path("sent.bin");
    WriteFile(hex, printer.received());
    QProcess p;
    p.start("srec_cat", {hex, "-fill", "0xFF", "0", "0x10000", "-o", bin, "-binary"});
    ASSERT_TRUE(p.waitForFinished(kHangSeconds * 1000)) << "srec_cat hung";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray got = ReadFile(bin);
    ASSERT_EQ(got.size(), 0x10000);
    QByteArray expect;
    for (int a = 0; a < 0x10000; ++a) expect.append(char(RomPage.byteAt(RomAddress::fromLinear(a))));
    EXPECT_TRUE(got == expect);
}

TEST_F(Transfer, DialogStatesAroundARun) {
    OpenSet("0000F");
    LangJpn = true;
    FakeSerialPort *port = UseFakePort();
    RomPage.setByte({0, 0, 0}, 0);
    // Start not confirmed: nothing happens.
    Drive<DlgROMWR>([](DlgROMWR *d) {
        EXPECT_EQ(d->MnuFile->title(), QString::fromUtf8("ファイル(&F)"));
        EXPECT_EQ(d->MnuFileStart->text(), QString::fromUtf8("開始(&S)"));
        ExpectMenuBarFits(*d, *d->MenuBar);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(d->ImgToWRT[i]->isVisible());
            EXPECT_FALSE(d->ImgToPC[i]->isVisible());
        }
        EXPECT_FALSE(d->CmdStop->isVisible());
        EXPECT_FALSE(d->PrBarAddr->isVisible());
        d->MnuFileStart->trigger();  // the script answers Cancel
        EXPECT_FALSE(d->running());
        EXPECT_FALSE(d->PrBarAddr->isVisible());
    });
    Handlers.MnuFileSendROMData();
    EXPECT_EQ(port->opens, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Start ROM Data Setting.");
    EXPECT_EQ(boxes()[0].title, "Start!");

    // While running the menu is off, STOP is shown and the window stays.
    bool sawRunning = false;
    port->onWrite = [&](const QByteArray &) { return QByteArray(); };
    RunTransfer(true, [&](DlgROMWR *d) {
        QTimer::singleShot(0, d, [d, &sawRunning] {
            sawRunning = d->running() && !d->MnuFile->isEnabled() && d->CmdStop->isVisible() &&
                         d->LblAddress->isVisible() == MainWin()->ExtendedMode();
            d->close();  // refused while running
        });
    });
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(visibleAfter);
    EXPECT_EQ(comment, "Completed!!");
    EXPECT_TRUE(menuEnabled);
}

TEST_F(Transfer, SizeDigitsBeyondTheListSendBankZeroWhole) {
    OpenSet("0090R");
    for (int p = 0; p < 256; p += 0x11) RomPage.setByte({0, p, 0x80}, p & 0x7F);
    RomPage.setByte({1, 0, 0}, 0x01);  // bank 1 is not sent
    PtyPrinter printer;
    RunTransfer(true);
    printer.settle();
    EXPECT_EQ(sizeText, "?" "?(512K) (000000h -- 00FFFFh)");
    EXPECT_EQ(printer.received(), ExpectedLines(0, 0xFF));
    EXPECT_EQ(printer.received().count("\r\n"), 16);
    EXPECT_EQ(comment, "Completed!!");
}

TEST_F(Transfer, AnAllFFImageSendsNothingAndCompletes) {
    OpenSet("0040F");
    PtyPrinter printer;
    RunTransfer(true);
    printer.settle();
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_EQ(comment, "Completed!!");
}

// Digits kept in lower case from the file the image was read from: the runs
// of "ff" are dropped as runs of "FF" are, and the records go out upper case.
TEST_F(Transfer, LowerCaseFFRunsAreDroppedFromTheSentRecords) {
    OpenSet("0000F");
    std::memcpy(RomPage.digits({0, 0x10, 0}), "ffffff0102030405060708090a0b0c0d", 32);
    std::memcpy(RomPage.digits({0, 0x11, 0}), "ffffffffffffffffffffffffffffffff", 32);
    std::memcpy(RomPage.digits({0, 0x12, 0}), "0a0bffFFff", 10);
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    RunTransfer(true);
    printer.settle();
    EXPECT_EQ(printer.received(), "S11010030102030405060708090A0B0C0D81\r\nS10512000A0BD3\r\n");
    EXPECT_EQ(comment, "Completed!!");
}

TEST_F(Transfer, BusyPrinterAtTheStartGetsNothing) {
    OpenSet("0000F");
    RomPage.setByte({0, 0, 0}, 0);
    FakeSerialPort *port = UseFakePort();
    port->dsrHeld = false;
    RunTransfer(true);
    EXPECT_TRUE(port->written.isEmpty());
    EXPECT_EQ(comment, "Printer is busy!");
    EXPECT_FALSE(port->isOpen());
}

TEST_F(Transfer, BusyOrStalledDuringASendFinishesThePageThenStops) {
    OpenSet("0000F");
    for (int p = 0; p < 3; ++p) RomPage.setPageText(0, p, std::string(512, '1'));
    for (bool stall : {false, true}) {
        FakeSerialPort *port = UseFakePort();
        if (stall) port->stalled = true;
        else port->busyAfterWrites = 2;  // DSR drops after the second record
        RunTransfer(true);
        EXPECT_EQ(port->writes, 16) << stall;  // the whole first page, no more
        EXPECT_EQ(comment, "Printer is busy!");
    }
}

TEST_F(Transfer, StopDuringTheFirstPageStillSendsThatPage) {
    OpenSet("0000F");
    for (int p = 0; p < 0x20; ++p) RomPage.setPageText(0, p, std::string(512, '2'));
    FakeSerialPort *port = UseFakePort();
    RunTransfer(true, [](DlgROMWR *d) {
        QTimer::singleShot(0, d, [d] { d->CmdStop->click(); });
    });
    EXPECT_EQ(port->writes, 16);
    EXPECT_EQ(comment, "STOP!!");
}

TEST_F(Transfer, APortThatCannotOpenEndsIdle) {
    OpenSet("0000F");
    RomPage.setByte({0, 0, 0}, 0);
    ::setenv("VEMTARIX_COM1", path("gone").toLocal8Bit().constData(), 1);
    RunTransfer(true);
    EXPECT_EQ(comment, "COM1: cannot be opened!");
    EXPECT_FALSE(stopShown);
    EXPECT_TRUE(menuEnabled);
}

TEST_F(Transfer, ReceiveStoresAGoodStreamAndEndsAfterSilence) {
    OpenSet("0000F");
    RomEdited = false;
    vxtest::ScopedTimeScale scale(0.02);  // 10 s of silence last 200 ms
    PtyPrinter printer;
    PaceByPrinter(printer);  // the silence starts after the last byte, not before
    printer.send(Rec("0102030405060708090A0B0C0D0E0F10", {0, 0x10, 0x00}) + Rec("AABB", {3, 0, 0xFE}) +
                 "S804000000FB0D0A" + Rec("CCDD", {0, 0, 0}));
    RunTransfer(false);
    EXPECT_EQ(dlgTitle, "Loading the ROM Data");
    EXPECT_EQ(comment, "Completed!");
    EXPECT_EQ(std::string(RomPage.page(0, 0x10), 32), "0102030405060708090A0B0C0D0E0F10");
    EXPECT_EQ(RomPage.byteAt({3, 0, 0xFE}), 0xAA);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0}), 0xFF);  // after the end record
    EXPECT_FALSE(RomEdited);
    EXPECT_EQ(progress, 4);  // four records, the one after S8 included
    EXPECT_LT(progress, progressMax);
    EXPECT_EQ(status(), " Get ROM Data");
}

TEST_F(Transfer, ReceiveOutcomes) {
    struct Case {
        const char *name;
        QByteArray stream;
        const char *comment;
        int storedAt10;  // byte at 000010h afterwards
    } cases[] = {
        {"no end record keeps the data", Rec("77", {0, 0, 0x10}), "No Data! (ERROR!)", 0x77},
        {"nothing at all", QByteArray(), "No Data! (ERROR!)", 0xFF},
        {"bad checksum", Rec("77", {0, 0, 0x10}) + "S1050020AABB000D0A", "Data Error! (ERROR!)", 0x77},
        {"a LF byte", Rec("77", {0, 0, 0x10}) + "\n", "Data Error! (ERROR!)", 0x77},
        {"an S inside a record", Rec("77", {0, 0, 0x10}) + "S10500SFAABB960D0A" + Rec("88", {0, 0, 0x10}),
         "Data Error! (ERROR!)", 0x77},
        {"beyond the image", "S2064000001122860D0A", "Address Error! (ERROR!)", 0xFF},
    };
    OpenSet("0000F");
    vxtest::ScopedTimeScale scale(0.02);
    for (const Case &c : cases) {
        RomPage.fill('F');
        PtyPrinter printer;
        PaceByPrinter(printer);
        printer.send(c.stream);
        RunTransfer(false);
        EXPECT_EQ(comment, c.comment) << c.name;
        EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), c.storedAt10) << c.name;
        EXPECT_TRUE(menuEnabled);
    }
}

TEST_F(Transfer, ABusyPrinterIsStillReceivedFrom) {
    OpenSet("0000F");
    XonXoff = 1;
    FakeSerialPort *port = UseFakePort();
    port->dsrHeld = false;  // no DSR line, also with XON/XOFF
    port->input = Rec("5A5B", {0, 1, 2}) + "S9030000FC0D0A";
    RunTransfer(false);
    EXPECT_EQ(comment, "Completed!");
    EXPECT_EQ(RomPage.byteAt({0, 1, 3}), 0x5B);
}

// The receive is made to wait for a silence of hours once the program has
// read the record: only STOP, pressed then, can end it soon.
TEST_F(Transfer, StopEndsAReceiveAtOnce) {
    OpenSet("0000F");
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    PrinterPacedPort *port = PaceByPrinter(printer);
    printer.send(Rec("99", {0, 0, 0x40}));
    bool pressed = false;
    std::optional<vxtest::ScopedTimeScale> slow;
    RunTransfer(false, [&](DlgROMWR *d) {
        port->onInputTaken = [&pressed, &slow, d] {
            if (pressed) return;
            pressed = true;
            // The silence the program waits for next is counted on this
            // scale; the click runs while it waits.
            slow.emplace(1000.0);
            QTimer::singleShot(0, d, [&slow, d] {
                slow.reset();
                d->CmdStop->click();
            });
        };
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(comment, "STOP!!");
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x40}), 0x99);
    EXPECT_TRUE(menuEnabled);
}

// The printer goes away once the program has read its record; the silence
// the program waits for then would last hours, so only the failure can end
// the receive.
TEST_F(Transfer, APrinterVanishingMidReceiveFailsTheReceive) {
    OpenSet("0000F");
    PtyPrinter printer;
    ASSERT_TRUE(printer.ok());
    PrinterPacedPort *port = PaceByPrinter(printer);
    printer.send(Rec("99", {0, 0, 0x40}));
    bool gone = false;
    std::optional<vxtest::ScopedTimeScale> slow;
    RunTransfer(false, [&](DlgROMWR *d) {
        port->onInputTaken = [&, d] {
            if (gone) return;
            gone = true;
            printer.closeMaster();
            slow.emplace(1000.0);
            // Back to no waiting at the next events: in the wait for the
            // silence, or after the receive has ended.
            QTimer::singleShot(0, d, [&slow] { slow.reset(); });
        };
    });
    EXPECT_TRUE(gone);
    EXPECT_EQ(comment, "Port error!");
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x40}), 0x99);
    EXPECT_FALSE(win->MSComm->isOpen());
}

}  // namespace
