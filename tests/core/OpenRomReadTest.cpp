// The S-record reader: line rules, stopping and failing lines, address
// carries, and files made by srec_cat and objcopy compared byte for byte.
#include "TestSupport.h"

#include "core/FileCont.h"

#include <QProcess>
#include <QRandomGenerator>
#include <string>

using namespace vx;

namespace {

std::string Digits(const RomImage &img, std::uint32_t linear, int bytes) {
    return std::string(img.data() + std::size_t(linear) * 2, std::size_t(bytes) * 2);
}

struct Expect {
    std::uint32_t at;
    const char *digits;
};

struct ReadCase {
    const char *name;
    std::string text;
    bool ok;
    std::vector<Expect> expect;  // digits expected at linear addresses afterwards
};

// Every image starts as all "0" digits, so any stored byte shows.
TEST(OpenRomRead, LineRulesTable) {
    const std::string crlf = "\r\n";
    const ReadCase cases[] = {
        {"S1 record stored at page and offset",
         "S107123401020304C0\r\n", true, {{0x1234, "01020304"}, {0x1238, "00"}}},
        {"LF line ends", "S1050010AABB00\nS1050020CCDD00\n", true, {{0x10, "AABB"}, {0x20, "CCDD"}}},
        {"lone CR line ends", "S1050010AABB00\rS1050020CCDD00\r", true, {{0x10, "AABB"}, {0x20, "CCDD"}}},
        {"mixed ends, last line without end", "S1050010AABB00\r\nS1050020CCDD00\nS1050030EEFF00", true,
         {{0x10, "AABB"}, {0x20, "CCDD"}, {0x30, "EEFF"}}},
        {"S0, empty line and S9 in the middle are passed over",
         "S00600004844521B\r\n\r\nS9030000FC\r\n   \r\nS1050010AABB00\r\nS804000000FB\r\nS1050020CCDD00\r\n", true,
         {{0x10, "AABB"}, {0x20, "CCDD"}}},
        {"blanks around a line are removed", "   S1050010AABB00  \r\n\tS1050020CCDD00\t\r\n", true,
         {{0x10, "AABB"}, {0x20, "CCDD"}}},
        {"S3 ends the reading quietly", "S1050010AABB00\r\nS30700000010112200\r\nS1050020CCDD00\r\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}}},
        {"S5 ends the reading quietly", "S1050010AABB00\nS5030001FB\nS1050020CCDD00\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}}},
        {"a line of 7 characters ends the reading", "S1050010AABB00\r\nS105001\r\nS1050020CCDD00\r\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}}},
        {"a line of odd length ends the reading", "S1050010AABB00\r\nS1050020CCDD0\r\nS1050030EEFF00\r\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}, {0x30, "0000"}}},
        {"a text line ends the reading", "S1050010AABB00\r\nHello, world\r\nS1050020CCDD00\r\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}}},
        {"non-hex digit in the data ends the reading, nothing of that line stored",
         "S1050010AABB00\r\nS1050020CCGD00\r\nS1050030EEFF00\r\n", true,
         {{0x10, "AABB"}, {0x20, "0000"}, {0x30, "0000"}}},
        {"non-hex digit in the address ends the reading", "S10500X0AABB00\r\nS1050030EEFF00\r\n", true,
         {{0x00, "0000"}, {0x30, "0000"}}},
        {"non-hex digit in an S2 address ends the reading", "S206-10010AABB00\r\nS1050030EEFF00\r\n", true,
         {{0x30, "0000"}}},
        {"S1 line of exactly 8 characters fails", "S1050010AABB00\r\nS1030010\r\nS1050020CCDD00\r\n", false,
         {{0x10, "AABB"}, {0x20, "0000"}}},
        {"S1 line of 10 characters stores nothing and reading goes on",
         "S1030010EC\r\nS1050020CCDD00\r\n", true, {{0x10, "0000"}, {0x20, "CCDD"}}},
        {"S2 line of 8 characters fails", "S2040100\r\nS1050020CCDD00\r\n", false, {{0x20, "0000"}}},
        {"S2 line of 10 characters fails", "S204010000\r\nS1050020CCDD00\r\n", false, {{0x20, "0000"}}},
        {"S2 bank 20h with data fails, earlier records stay",
         "S1050010AABB00\r\nS206200000112200\r\nS1050020CCDD00\r\n", false, {{0x10, "AABB"}, {0x20, "0000"}}},
        {"S2 bank 20h without data reads on", "S204200000DB\r\nS1050020CCDD00\r\n", true, {{0x20, "CCDD"}}},
        {"S2 bank, page and offset", "S2061A2B3C4142FF\r\n", true, {{0x1A2B3C, "4142"}}},
        {"S1 at FFF8h runs on into bank 1",
         "S113FFF800112233445566778899AABBCCDDEEFF00\r\n", true,
         {{0xFFF8, "0011223344556677"}, {0x10000, "8899AABBCCDDEEFF"}, {0x10008, "00"}}},
        {"S2 at 1FFFF8h wraps to bank 0",
         "S2141FFFF800112233445566778899AABBCCDDEEFF00\r\n", true,
         {{0x1FFFF8, "0011223344556677"}, {0x0, "8899AABBCCDDEEFF"}, {0x8, "00"}}},
        {"lower-case type accepted, digits keep their case", "s1050010aabb00\r\ns206010020c0de00\r\n", true,
         {{0x10, "aabb"}, {0x10020, "c0de"}}},
        {"wrong count and checksum are stored all the same", "S1FF0010AABB77\r\n", true, {{0x10, "AABB"}}},
        {"empty text", "", true, {{0x0, "0000"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RomImage img;
        const SRecordReadResult r = ReadSRecordText(c.text, img);
        EXPECT_EQ(r.ok(), c.ok);
        for (const auto &e : c.expect) {
            const std::string want = e.digits;
            EXPECT_EQ(Digits(img, e.at, int(want.size() / 2)), want) << "at " << std::hex << e.at;
        }
    }
}

TEST(OpenRomRead, PageCarryInsideBank) {
    // Data running over offset FFh continue at offset 0 of the next page.
    RomImage img;
    ASSERT_TRUE(ReadSRecordText("S10701FE0A0B0C0D00\r\n", img).ok());
    EXPECT_EQ(img.byteAt({0, 1, 0xFE}), 0x0A);
    EXPECT_EQ(img.byteAt({0, 1, 0xFF}), 0x0B);
    EXPECT_EQ(img.byteAt({0, 2, 0x00}), 0x0C);
    EXPECT_EQ(img.byteAt({0, 2, 0x01}), 0x0D);
    // Nothing beyond the image is ever touched: the buffer keeps its size.
    EXPECT_EQ(img.size(), std::size_t(kBanks) * kPages * kPageDigits);
}

TEST(OpenRomRead, OverlongS2RecordStaysInsideImage) {
    // A record far longer than a real one, ending past the image end, wraps
    // to the start instead of writing outside.
    std::string data;
    for (int i = 0; i < 300; ++i) data += "5A";
    RomImage img;
    ASSERT_TRUE(ReadSRecordText("S2FF1FFF00" + data + "00\r\n", img).ok());
    std::string page;
    for (int i = 0; i < 256; ++i) page += "5A";
    EXPECT_EQ(Digits(img, 0x1FFF00, 256), page);
    EXPECT_EQ(img.byteAt({31, 255, 0xFF}), 0x5A);
    EXPECT_EQ(img.byteAt({0, 0, 43}), 0x5A);  // bytes 256..299 continue at the start
    EXPECT_EQ(img.byteAt({0, 0, 44}), 0x00);
}

TEST(OpenRomRead, FixtureStopsAtS3AndFailsOnBank20) {
    RomImage img;
    const SRecordReadResult stop = ReadSRecordFile(VX_FIXTURES "/open_stops.hex", img);
    EXPECT_TRUE(stop.ok());
    EXPECT_EQ(stop.failLine, 0);
    EXPECT_GT(stop.stopLine, 0);
    EXPECT_EQ(Digits(img, 0x0100, 4), "48656C6C");
    EXPECT_EQ(Digits(img, 0x020000, 2), "4F4B");
    EXPECT_EQ(Digits(img, 0x0200, 2), "0000");  // the record after the S3 line

    RomImage img2;
    const SRecordReadResult bad = ReadSRecordFile(VX_FIXTURES "/open_badbank.hex", img2);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.failLine, 3);
    EXPECT_EQ(Digits(img2, 0x0100, 2), "1234");  // stored before the failing line

    RomImage img3;
    EXPECT_FALSE(ReadSRecordFile(VX_FIXTURES "/open_no_such_file.hex", img3).ok());
    EXPECT_FALSE(ReadSRecordFile(VX_FIXTURES, img3).ok());  // a folder
    EXPECT_FALSE(ReadSRecordFile(QString(), img3).ok());
}

// ---- files made by real tools ----------------------------------------------

class OpenRomToolRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QByteArray randomBytes(int n, quint32 seed) {
        QRandomGenerator g(seed);
        QByteArray b(n, 0);
        for (int i = 0; i < n; ++i) b[i] = char(g.bounded(256));
        return b;
    }
    void run(const QString &prog, const QStringList &args) {
        QProcess p;
        p.start(prog, args);
        ASSERT_TRUE(p.waitForFinished(vxtest::kHangSeconds * 1000)) << prog.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    static std::string Hex(const QByteArray &b) { return b.toHex().toUpper().toStdString(); }
    QTemporaryDir dir;
};

TEST_F(OpenRomToolRead, SrecCatS2ThirtyTwoByteRecordsAcrossBanks) {
    // 3000 bytes from 01FF80h: across the end of bank 1 into bank 2, LF line
    // ends, 32-byte S2 records, an S5 count record before the S8 trailer.
    const QByteArray bin = randomBytes(3000, 7);
    const QString in = dir.filePath("in.bin"), out = dir.filePath("out.hex");
    vxtest::WriteFile(in, bin);
    run("srec_cat", {in, "-binary", "-offset", "0x1FF80", "-o", out, "-address-length=3", "-obs=32"});
    const QByteArray text = vxtest::ReadFile(out);
    ASSERT_FALSE(text.contains('\r'));
    ASSERT_TRUE(text.contains("\nS5"));
    RomImage img;
    img.fill('F');
    const SRecordReadResult r = ReadSRecordFile(out, img);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(Digits(img, 0x1FF80, bin.size()), Hex(bin));
    EXPECT_EQ(Digits(img, 0x1FF7F, 1), "FF");
    EXPECT_EQ(Digits(img, 0x1FF80 + bin.size(), 1), "FF");
    EXPECT_EQ(r.bytesStored, bin.size());
}

TEST_F(OpenRomToolRead, SrecCatS1RecordsInBankZero) {
    const QByteArray bin = randomBytes(1000, 11);
    const QString in = dir.filePath("in.bin"), out = dir.filePath("out.hex");
    vxtest::WriteFile(in, bin);
    run("srec_cat", {in, "-binary", "-offset", "0x7E10", "-o", out, "-address-length=2", "-line-length=46"});
    ASSERT_TRUE(vxtest::ReadFile(out).contains("\nS1"));
    RomImage img;
    ASSERT_TRUE(ReadSRecordFile(out, img).ok());
    EXPECT_EQ(Digits(img, 0x7E10, bin.size()), Hex(bin));
}

TEST_F(OpenRomToolRead, ObjcopyFullImageS2EveryAddress) {
    // A whole 2 MiB image: objcopy writes S2 records for every address and an
    // S8 trailer; the image read back equals the binary byte for byte.
    const QByteArray bin = randomBytes(0x200000, 3);
    const QString in = dir.filePath("full.bin"), out = dir.filePath("full.hex");
    vxtest::WriteFile(in, bin);
    run("objcopy", {"-I", "binary", "-O", "srec", in, out});
    const QByteArray text = vxtest::ReadFile(out);
    ASSERT_TRUE(text.contains("\nS8"));
    ASSERT_TRUE(text.startsWith("S0"));
    ASSERT_TRUE(text.contains("\nS214000000"));  // S2 also in bank 0
    RomImage img;
    std::vector<int> seen;
    const SRecordReadResult r = ReadSRecordFile(out, img, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytesStored, 0x200000);
    EXPECT_TRUE(std::string_view(img.data(), img.size()) == Hex(bin));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 100);
    // Progress (and with it the event pumping) is no call for each record:
    // the clock is looked at every 64 lines, and how often a call comes in
    // time is a figure of the benchmark of the reader.
    EXPECT_LE(qint64(seen.size()), text.count('\n') / 64 + 1);
}

}  // namespace
