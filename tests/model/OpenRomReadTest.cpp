// The S-record reader: line rules, stopping and failing lines, address
// carries, and files made by srec_cat and objcopy compared byte for byte.
#include "ModelSupport.h"

#include "model/SRecord.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The value the progress bar shows before each line of an S-record text:
// the integer part of 100 x P / (text length + 1000), where P is 1 before the
// first line and grows by each line's length plus 2 after it. Lines end at
// CR LF, lone CR or LF.
std::vector<int> BarBeforeEachLine(const QByteArray &text) {
    std::vector<int> bar;
    const double denom = double(text.size()) + 1000.0;
    std::int64_t p = 1;
    qsizetype i = 0;
    while (i < text.size()) {
        bar.push_back(int(std::min(100.0, 100.0 * double(p) / denom)));
        qsizetype e = i;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
        p += std::int64_t(e - i) + 2;
        i = e;
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return bar;
}

// A progress step of a read, with the lines the reader had taken then.
struct ProgressStep {
    std::int64_t lines;
    int value;
};

// What a read of an objcopy file from address 0 showed of its progress.
struct ReadProgress {
    SRecordReadResult result;
    std::vector<ProgressStep> steps;
    double tookMs = 0;
};

// Reads the objcopy file of `bytes` bytes from address 0 (an S0 line, then
// one record of 16 bytes a line) into img, recording each progress step. The
// lines taken at a step are seen from the image: it is pre-filled with a
// character that is no digit, and the records fill it in order. With hold,
// each step holds the reader until more than 20 ms have passed, so that its
// next step is due at once; holding longer (a busy machine) only makes it
// more surely due.
ReadProgress ReadObjcopyFile(const QString &path, RomImage &img, std::size_t bytes, bool hold) {
    ReadProgress p;
    img.fill('x');
    std::size_t stored = 0;
    const auto started = std::chrono::steady_clock::now();
    p.result = ReadSRecordFile(path, img, [&](int value) {
        while (stored < bytes && img.data()[2 * stored] != 'x') ++stored;
        p.steps.push_back({stored == 0 ? 0 : 1 + std::int64_t(stored / 16), value});
        if (!hold) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(21);
        while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_until(until);
    });
    p.tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return p;
}

// The bar is shown from 0 at the start, and each step shows the value before
// the line it comes at, in the order of the lines: the values rise.
void ExpectTheBarsValues(const std::vector<ProgressStep> &steps, const std::vector<int> &bar) {
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].lines, 0);
    EXPECT_EQ(steps[0].value, 0);
    int wrong = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].lines >= std::int64_t(bar.size()) || steps[k].value != bar[std::size_t(steps[k].lines)]) ++wrong;
        if (k > 0 && steps[k].lines < steps[k - 1].lines) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << steps.size() << " steps";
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
    const std::vector<int> bar = BarBeforeEachLine(text);
    ASSERT_EQ(bar.size(), std::size_t(1 + 0x200000 / 16 + 1));  // S0, a record of 16 bytes a line, S8
    RomImage img;
    const ReadProgress p = ReadObjcopyFile(out, img, 0x200000, false);
    ASSERT_TRUE(p.result.ok());
    EXPECT_EQ(p.result.bytesStored, 0x200000);
    EXPECT_TRUE(std::string_view(img.data(), img.size()) == Hex(bin));
    ExpectTheBarsValues(p.steps, bar);
    // Not for each record, which would slow the read: the steps come at most
    // every ~20 ms (more than 19 ms apart on the reader's clock), so there
    // are no more of them than the time the read took allows. A busy machine
    // only makes the read take longer, which allows more steps, never fewer.
    EXPECT_LE(double(p.steps.size()), 1.0 + p.tookMs / 19.0) << "in " << p.tookMs << " ms";
}

// Once a progress step is due, the next one comes within this many lines:
// well under a millisecond of reading, so the window's events keep running
// all through the read of a big file.
constexpr std::int64_t kMaxLinesToADueStep = 1000;

TEST_F(OpenRomToolRead, EachDueProgressStepReachesTheWindowSoon) {
    // 96 KiB: 6,146 lines, read in two pieces. Every step holds the reader
    // until the next one is due: how far the reader goes before the next
    // step comes shows how soon a due step reaches the window.
    const QByteArray bin = randomBytes(0x18000, 5);
    const QString in = dir.filePath("mid.bin"), out = dir.filePath("mid.hex");
    vxtest::WriteFile(in, bin);
    run("objcopy", {"-I", "binary", "-O", "srec", in, out});
    const std::vector<int> bar = BarBeforeEachLine(vxtest::ReadFile(out));
    const std::int64_t lines = std::int64_t(bar.size());
    ASSERT_EQ(lines, 1 + 0x18000 / 16 + 1);
    RomImage img;
    const ReadProgress p = ReadObjcopyFile(out, img, 0x18000, true);
    ASSERT_TRUE(p.result.ok());
    EXPECT_EQ(Digits(img, 0, bin.size()), Hex(bin));
    ExpectTheBarsValues(p.steps, bar);
    for (std::size_t k = 0; k < p.steps.size(); ++k) {
        const std::int64_t next = k + 1 < p.steps.size() ? p.steps[k + 1].lines : lines;
        EXPECT_LE(next - p.steps[k].lines, kMaxLinesToADueStep) << "after the step at line " << p.steps[k].lines;
    }
}

}  // namespace
