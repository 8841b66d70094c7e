// The 8M CG ROM image: slot addresses, byte orders, conversions both ways,
// the records written (exactly, and as srec_cat and objcopy read them), the
// reader's record rules and refusals.
#include "ModelSupport.h"
#include "VectorPaths.h"

#include "model/CG8M.h"
#include "model/CGArea.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>
#include <sys/stat.h>

using namespace vx;
using namespace vxtest;

namespace {

std::string Hex(const char *p, int n) { return std::string(p, std::size_t(n)); }

// The bytes of the 8M image.
QByteArray Bytes8M(const Rom8M &m8) {
    QByteArray out(qsizetype(k8MBytes), '\0');
    for (std::uint32_t a = 0; a < k8MBytes; ++a) out[a] = char(QByteArray::fromHex(QByteArray(m8.at(a), 2))[0]);
    return out;
}

// Reads a text as the 8M file reader does (the image filled with FFh first).
bool Read(const std::string &text, Rom8M &m8) {
    m8.fillFF();
    return Read8MHex(text, m8, qint64(text.size()));
}

// The tests of the byte orders, the conversions, the reader and the writer
// run on every vector path.
class CG8MPaths : public OnVectorPath {};
VX_ON_EVERY_VECTOR_PATH(CG8MPaths);

}  // namespace

TEST(CG8M, SlotAddresses) {
    struct Case {
        int hi, lo;
        std::uint32_t cg, m8;
    } cases[] = {
        {0x30, 0x21, 0x0C1080, 0x001080}, {0x21, 0x21, 0x085080, 0x024080}, {0x28, 0x7F, 0x0A3F80, 0x060F80},
        {0x74, 0x26, 0x1D1300, 0x0B0300}, {0x77, 0x7F, 0x1DFF80, 0x0FCF80}, {0x30, 0x20, 0x0C1000, 0x001000},
        {0x6F, 0x7F, 0x1BFF80, 0x0FFF80}, {0x70, 0x20, 0x1C1000, 0x0A0000},
    };
    auto img = std::make_unique<RomImage>();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.hi << c.lo);
        EXPECT_TRUE(CodeIn8M(c.hi, c.lo));
        EXPECT_EQ(Cg8MSlotAddress(c.hi, c.lo), c.m8);
        EXPECT_EQ(CG24Digits(*img, c.hi, c.lo) - img->data(), std::ptrdiff_t(c.cg) * 2);
    }
    for (auto [hi, lo] : {std::pair{0x20, 0x21}, {0x29, 0x21}, {0x2F, 0x7F}, {0x78, 0x20}, {0x30, 0x1F}})
        EXPECT_FALSE(CodeIn8M(hi, lo)) << std::hex << hi << lo;
    // The 7680 codes fill distinct slots, none of them in the low slots of
    // rows 30h-37h and 50h-57h.
    std::vector<bool> used(k8MBytes / 0x80);
    int codes = 0;
    for (int hi = 0x20; hi <= 0x7F; ++hi)
        for (int lo = 0; lo <= 0x7F; ++lo) {
            if (!CodeIn8M(hi, lo)) continue;
            ++codes;
            const std::uint32_t a = Cg8MSlotAddress(hi, lo);
            ASSERT_LT(a, k8MBytes);
            ASSERT_FALSE(used[a / 0x80]) << std::hex << hi << lo;
            used[a / 0x80] = true;
            const int row = 0x30 + int(a / 0x4000), second = int(a / 0x80) % 128;
            ASSERT_FALSE(second < 0x20 && ((row >= 0x30 && row <= 0x37) || (row >= 0x50 && row <= 0x57)));
        }
    EXPECT_EQ(codes, 7680);
}

TEST_P(CG8MPaths, ByteOrders) {
    char m8[192], rom[144];
    const std::string group = "010203" + std::string(138, 'F');
    Make8MCG24(group.data(), m8, false);
    EXPECT_EQ(Hex(m8, 16), "C0408040FFFFFFFF");
    Make8MCG24(group.data(), m8, true);
    EXPECT_EQ(Hex(m8, 16), "408000C0FFFF00FF");
    const std::string back = "C0408040" + std::string(184, '0');
    Get8MCG24(back.data(), rom, true);
    EXPECT_EQ(Hex(rom, 6), "020302");
    Get8MCG24(back.data(), rom, false);
    EXPECT_EQ(Hex(rom, 6), "010203");
    const std::string small = "0102" + std::string(56, '0') + "12ab";
    Make8MCG16(small.data(), m8);
    EXPECT_EQ(Hex(m8, 4), "4080");
    EXPECT_EQ(Hex(m8 + 60, 4), "D548");  // digits of either case in, upper case out
    // A pair that is not hexadecimal reads as its leading digit, or 0.
    const std::string odd = "1G" + std::string("G1") + "FF" + std::string(138, '0');
    Make8MCG24(odd.data(), m8, false);
    EXPECT_EQ(Hex(m8, 8), "FF008000");
}

TEST_P(CG8MPaths, EachByteOrderIsUndoneByItsReader) {
    auto img = std::make_unique<RomImage>();
    FillRandomHex(*img, 3);
    for (bool pattern : {false, true}) {
        for (int hi : {0x21, 0x30, 0x77}) {
            const char *slot = CG24Digits(*img, hi, 0x45);
            char m8[192], rom[144];
            Make8MCG24(slot, m8, pattern);
            Get8MCG24(m8, rom, pattern);
            EXPECT_EQ(Hex(rom, 144), Hex(slot, 144));
            Make8MCG16(slot + 192, m8);
            Get8MCG16(m8, rom);
            EXPECT_EQ(Hex(rom, 64), Hex(slot + 192, 64));
        }
    }
}

TEST_P(CG8MPaths, SaveAndLoadRoundTripsUnderEveryOption) {
    auto src = std::make_unique<RomImage>();
    FillRandomHex(*src, 11);
    auto m8 = std::make_unique<Rom8M>();
    struct Case {
        bool pattern, ignoreOnSave, onlyFontB, ignoreOnLoad;
    } cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {true, false, true, false},   {false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << c.ignoreOnSave << c.onlyFontB << c.ignoreOnLoad);
        m8->fillFF();
        CGToRom8M(*src, *m8, {c.pattern, false, c.ignoreOnSave});
        const QByteArray hex = Build8MHex(*m8);
        auto dst = std::make_unique<RomImage>();
        FillRandomHex(*dst, 12);
        const auto before = std::make_unique<RomImage>(*dst);
        ASSERT_TRUE(Read(hex.toStdString(), *m8));
        Load8MToCG(*m8, *dst, {c.pattern, c.onlyFontB, c.ignoreOnLoad});
        for (int hi = 0x20; hi <= 0x7F; ++hi)
            for (int lo = 0; lo <= 0x7F; ++lo) {
                char *got = CG24Digits(*dst, hi, lo);
                const char *was = CG24Digits(*before, hi, lo);
                const char *from = CG24Digits(*src, hi, lo);
                const bool in = CodeIn8M(hi, lo);
                const std::string want24 = in && !c.onlyFontB ? Hex(from, 144) : Hex(was, 144);
                std::string want16 = in && !c.ignoreOnLoad ? Hex(from + 192, 64) : Hex(was + 192, 64);
                if (in && !c.ignoreOnLoad && c.ignoreOnSave) want16 = std::string(64, 'F');
                ASSERT_EQ(Hex(got, 144), want24) << std::hex << hi << " " << lo;
                ASSERT_EQ(Hex(got + 192, 64), want16) << std::hex << hi << " " << lo;
                // Put the glyphs back: what remains must be the image as it was.
                std::memcpy(got, was, 144);
                std::memcpy(got + 192, was + 192, 64);
            }
        ASSERT_EQ(std::memcmp(dst->data(), before->data(), dst->size()), 0);
    }
}

TEST_P(CG8MPaths, RecordsWrittenForSmallAreas) {
    auto img = std::make_unique<RomImage>();
    img->fill('F');
    auto m8 = std::make_unique<Rom8M>();
    // An area of FFh only: no data records at all.
    CGToRom8M(*img, *m8, {});
    EXPECT_EQ(Build8MHex(*m8), "S804000000FB\r\nS9030000FC\r\n");
    // One 24x24 group of 3021h (8M 001080h) and one 16x16 group of 7426h
    // (8M 0B0300h + 96): an S1 and an S2 record with the FFh runs trimmed.
    std::memcpy(CG24Digits(*img, 0x30, 0x21), "010203", 6);
    std::memcpy(CG16Digits(*img, 0x74, 0x26), "0102", 4);
    m8->fillFF();
    CGToRom8M(*img, *m8, {});
    EXPECT_EQ(Build8MHex(*m8), "S1071080C0408040A8\r\nS2060B03604080CB\r\nS804000000FB\r\nS9030000FC\r\n");
    // Leading FFh bytes move the address on.
    std::memcpy(CG24Digits(*img, 0x30, 0x21), "FFFFFFFFFFFF0102", 16);
    m8->fillFF();
    CGToRom8M(*img, *m8, {});
    EXPECT_EQ(Build8MHex(*m8).left(36), "S106108940804060\r\nS2060B03604080CB\r\n");
    // Digits held in lower case, as an 8M file may give them, lose their runs too.
    m8->fillFF();
    std::memcpy(m8->at(0x001080), "ffffff0102ffffff", 16);
    EXPECT_EQ(Build8MHex(*m8), "S1051083010264\r\nS804000000FB\r\nS9030000FC\r\n");
}

TEST_P(CG8MPaths, ReaderRecordRules) {
    auto m8 = std::make_unique<Rom8M>();
    struct Case {
        std::string text;
        bool ok;
        std::uint32_t at;  // where "1234" lands, when ok
    } cases[] = {
        {"S1071080123499\r\n", true, 0x1080},
        {"  S2080B0360123499  \n", true, 0xB0360},
        {"S30900010203123499\r", true, 0x010203},
        {"S0030000FC\r\nS9030000FC\r\nS1071080123499\r\nS804000000FB\r\nS7050000000000\n", true, 0x1080},
        {"\r\n\r\n   \r\nS10710801234599\r\n", true, 0x1080},  // a last odd digit is dropped
        {"S1071080123499\r\nS5030000FC\r\n", false, 0},         // any other type
        {"s1071080123499\r\n", false, 0},                     // lower-case type
        {"S2081003601234FF\r\n", false, 0},                   // bank 10h
        {"S30901000000123499\r\n", false, 0},                 // top address byte not 00
        {"S30900100000123499\r\n", false, 0},                 // bank 10h
        {"S10310803\r\n", false, 0},                          // too short
        {"S20410036099\r\n", false, 0},
        {"S107108012G499\r\n", false, 0},                     // not hexadecimal
        {"S1 071080123499\r\n", false, 0},
        {"X\r\n", false, 0},
        {"S3\r\n", false, 0},  // too short to hold its fields
        {"S1\r\n", false, 0},
        {"S\r\n", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text, *m8), c.ok);
        if (c.ok) EXPECT_EQ(Hex(m8->at(c.at), 4), "1234");
    }
    // A short S3 record at the very end of the text is refused on its length
    // before any of its fields is read (the sanitizer build sees a read past
    // the text otherwise).
    for (const char *tail : {"S3", "S300", "S30000"}) {
        const std::vector<char> text(tail, tail + std::strlen(tail));
        m8->fillFF();
        EXPECT_FALSE(Read8MHex(std::string_view(text.data(), text.size()), *m8, qint64(text.size()))) << tail;
    }
    // Records after S9 are still read; data past 0FFFFFh continue at 0.
    ASSERT_TRUE(Read("S9030000FC\r\nS2080FFFFF1234567899\r\n", *m8));
    EXPECT_EQ(Hex(m8->at(0xFFFFF), 2), "12");
    EXPECT_EQ(Hex(m8->at(0), 6), "345678");
    EXPECT_EQ(Hex(m8->at(3), 2), "FF");
    // Digits are stored as they stand.
    ASSERT_TRUE(Read("S1071080abcdef00\r\n", *m8));
    EXPECT_EQ(Hex(m8->at(0x1080), 6), "abcdef");
}

TEST_P(CG8MPaths, RecordsRunOnPastTheLastAddressToTheFirst) {
    // Records of 32 bytes (the usual length, copied whole when they fit) and
    // of 16 and 33 bytes, that end before 100000h, exactly at it, or run on
    // past it to 000000h; S2 and S3 alike. The image must be all FFh but
    // for the record's bytes, each at its address modulo 100000h.
    auto m8 = std::make_unique<Rom8M>();
    struct Case {
        std::uint32_t at;
        int bytes;
    } cases[] = {{0xFFFC0, 32}, {0xFFFDF, 32}, {0xFFFE0, 32}, {0xFFFE1, 32}, {0xFFFF0, 32},
                 {0xFFFFF, 32}, {0xFFFF8, 16}, {0xFFFE0, 33}, {0xFFFDF, 33}};
    for (const Case &c : cases)
        for (const char *type : {"S2", "S3"}) {
            SCOPED_TRACE(testing::Message() << type << " of " << c.bytes << " bytes at " << std::hex << c.at);
            std::string data;
            for (int k = 0; k < c.bytes; ++k) {
                char byte[3];
                std::snprintf(byte, sizeof byte, "%02X", 0x40 + k);
                data += byte;
            }
            char head[16];
            std::snprintf(head, sizeof head, type[1] == '2' ? "S2%02X%06X" : "S3%02X00%06X", c.bytes + 4, c.at);
            ASSERT_TRUE(Read(std::string(head) + data + "00\r\n", *m8));
            std::string want(std::size_t(k8MBytes) * 2, 'F');
            for (int k = 0; k < c.bytes; ++k)
                std::memcpy(want.data() + std::size_t((c.at + std::uint32_t(k)) % k8MBytes) * 2, data.data() + 2 * k, 2);
            const std::string_view got(m8->data(), want.size());
            ASSERT_TRUE(got == want) << "first difference at byte " << std::hex
                                     << std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
        }
}

TEST_P(CG8MPaths, AFullImageIsSavedAsSrecCatWritesIt) {
    // The longest file there is: 1 MiB of bytes none of which is FFh, so
    // that every one of the 32,768 blocks is a whole record of 32 bytes (S1
    // below 10000h, S2 above). Read it, save it, and the file is srec_cat's
    // own records of the same bytes, byte for byte, then S8 and S9.
    QTemporaryDir dir;
    std::mt19937 rng(29);
    QByteArray bin(qsizetype(k8MBytes), '\0');
    for (char &b : bin) b = char(rng() % 255);
    const QString binPath = dir.filePath("cg.bin"), theirs = dir.filePath("theirs.hex"),
                  ours = dir.filePath("ours.hex"), back = dir.filePath("back.bin");
    WriteFile(binPath, bin);
    QByteArray err;
    ASSERT_EQ(ToolExitCode("srec_cat", {binPath, "-binary", "-o", theirs, "-motorola", "-address-length=2", "-obs=32",
                                        "-line-termination=crlf", "-disable=header", "-disable=data-count",
                                        "-disable=exec-start-address"},
                           &err),
              0)
        << err.constData();
    const QByteArray want = ReadFile(theirs) + "S804000000FB\r\nS9030000FC\r\n";
    ASSERT_EQ(want.count("\r\n"), 32768 + 2);
    ASSERT_TRUE(want.startsWith("S123000") && want.contains("\r\nS224010000"));
    WriteFile(theirs, want);

    auto m8 = std::make_unique<Rom8M>();
    m8->fillFF();
    ASSERT_TRUE(Read8MHexFile(theirs, *m8));
    ASSERT_TRUE(Write8MHexFile(ours, *m8));
    const QByteArray got = ReadFile(ours);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    // objcopy takes it back to the same bytes.
    ASSERT_EQ(ToolExitCode("objcopy", {"-I", "srec", "-O", "binary", ours, back}, &err), 0) << err.constData();
    EXPECT_TRUE(ReadFile(back) == bin);
}

TEST_P(CG8MPaths, FilesWrittenAreReadByTheRealTools) {
    QTemporaryDir dir;
    auto img = std::make_unique<RomImage>();
    FillRandomHex(*img, 21);
    // Some FFh runs of every length at the starts and ends of blocks.
    for (int hi = 0x30; hi < 0x38; ++hi)
        for (int lo = 0x20; lo < 0x80; lo += 3) std::memset(CG24Digits(*img, hi, lo), 'F', 2 * (lo % 11));
    auto m8 = std::make_unique<Rom8M>();
    for (bool pattern : {false, true}) {
        SCOPED_TRACE(pattern ? "6392 Pattern" : "normal order");
        m8->fillFF();
        CGToRom8M(*img, *m8, {pattern, false, false});
        const QString hex = dir.filePath("cg.hex"), bin = dir.filePath("cg.bin");
        ASSERT_TRUE(Write8MHexFile(hex, *m8));
        QByteArray err;
        EXPECT_EQ(ToolExitCode("srec_cat", {hex, "-o", "/dev/null"}, &err), 0) << err.constData();
        ASSERT_EQ(ToolExitCode("objcopy", {"-I", "srec", "-O", "binary", "--gap-fill", "0xFF", "--pad-to",
                                           "0x100000", hex, bin},
                               &err),
                  0)
            << err.constData();
        // objcopy's image starts at the lowest address written; the bytes
        // before it are FFh in the 8M image (rows 30h-37h have no low slots).
        const QByteArray want = Bytes8M(*m8), got = ReadFile(bin);
        const qsizetype skipped = want.size() - got.size();
        ASSERT_GE(skipped, 0);
        EXPECT_EQ(want.left(skipped), QByteArray(skipped, '\xFF'));
        EXPECT_TRUE(want.mid(skipped) == got);
        // And the program reads its own file back to the same 8M image.
        auto again = std::make_unique<Rom8M>();
        ASSERT_TRUE(Read8MHexFile(hex, *again));
        EXPECT_EQ(std::memcmp(again->data(), m8->data(), std::size_t(k8MBytes) * 2), 0);
    }
}

TEST(CG8M, FileRefusals) {
    QTemporaryDir dir;
    auto m8 = std::make_unique<Rom8M>();
    // Exactly 1000 bytes are read, 999 refused.
    std::string text = "S1071080123499\r\n";
    text += std::string(1000 - text.size() - 2, ' ') + "\r\n";
    const QString at1000 = dir.filePath("1000.hex"), at999 = dir.filePath("999.hex");
    WriteFile(at1000, QByteArray::fromStdString(text));
    WriteFile(at999, QByteArray::fromStdString(text.substr(0, 16) + text.substr(17)));
    EXPECT_TRUE(Read8MHexFile(at1000, *m8));
    EXPECT_EQ(Hex(m8->at(0x1080), 4), "1234");
    EXPECT_FALSE(Read8MHexFile(at999, *m8));
    // Folders, FIFOs and missing files.
    const QString fifo = dir.filePath("pipe.hex");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString &p : {dir.path(), fifo, dir.filePath("missing.hex")})
        EXPECT_FALSE(Read8MHexFile(p, *m8)) << p.toStdString();
    // A write that cannot be made.
    EXPECT_FALSE(Write8MHexFile(dir.filePath("no/such/cg.hex"), *m8));
    EXPECT_FALSE(Write8MHexFile(dir.path(), *m8));
}
