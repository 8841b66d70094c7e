// CG text files: ranges and line counts, the exact lines, the reader's rules,
// round trips and the file refusals.
#include "ModelSupport.h"

#include "model/CGArea.h"
#include "model/CGText.h"

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace vx;
using namespace vxtest;

namespace {

// Splits the text into views into its own buffer at each CR LF, so the QByteArray must outlive the
// result. Empty text gives no lines. A tail with no CR LF fails the test and is dropped.
std::vector<std::string_view> Lines(const QByteArray &text) {
    std::vector<std::string_view> out;
    std::string_view rest(text.constData(), std::size_t(text.size()));
    while (!rest.empty()) {
        const std::size_t e = rest.find("\r\n");
        EXPECT_NE(e, std::string_view::npos) << "every line ends with CR LF";
        // EXPECT_NE does not leave the function, so without this break the loop would never end on
        // such a tail.
        if (e == std::string_view::npos) break;
        out.push_back(rest.substr(0, e));
        rest.remove_prefix(e + 2);
    }
    return out;
}

}  // namespace

TEST(CGText, LineCountsAndRangesByLanguageAndFullCode) {
    auto img = std::make_unique<RomImage>();
    FillRandomHex(*img, 1);
    struct Case {
        bool fullCode;
        char digit;
        const char *language;
        int lines24, lines16;
        const char *first, *last24, *last16;
    } cases[] = {
        {true, '1', "Japanese", 12288, 12287, "2000", "7F7F", "7F7E"},
        {false, '0', "Japanese", 7896, 7896, "2121", "747E", "747E"},
        {false, '1', "Chinese", 8366, 8366, "2121", "797E", "797E"},
        {false, '2', "Korean", 8930, 8930, "2121", "7F7E", "7F7E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.fullCode ? " full code" : ""));
        const CGTextRange range = CGTextRangeFor(c.fullCode, c.digit);
        EXPECT_EQ(range.language, c.language);
        for (bool large : {true, false}) {
            const QString header = CGTextHeader(large, range.language, "Dec.16.2026", "09:05");
            const QByteArray text = BuildCGText(*img, large, range, header);
            const auto lines = Lines(text);
            // The header line is the one line that is not a glyph.
            ASSERT_EQ(int(lines.size()) - 1, large ? c.lines24 : c.lines16);
            EXPECT_EQ(QString::fromUtf8(lines[0].data(), qsizetype(lines[0].size())), header);
            EXPECT_EQ(lines[1].substr(0, 4), c.first);
            EXPECT_EQ(lines.back().substr(0, 4), large ? c.last24 : c.last16);
            // A 24x24 line is a four-digit code, a colon and 144 digits, 149 characters in all. A
            // 16x16 line is 5 + 64 = 69.
            for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i].size(), large ? 149u : 69u);
        }
    }
    // The language digit is read from the marker at the image's end.
    std::memcpy(img->page(31, 255) + 506, "0155AA", 6);
    // Six characters are written at offset 506 of page (31, 255), and the digit '1' is read back
    // from them.
    EXPECT_EQ(LanguageDigit(*img), '1');
}

TEST(CGText, HeaderAndCodeLinesAreExact) {
    auto img = std::make_unique<RomImage>();
    // Filling with '0' leaves the one glyph slot as the only content that differs.
    img->fill('0');
    char *slot = CG24Digits(*img, 0x30, 0x21);
    const std::string g24 = std::string("0123456789abcdef") + std::string(128, 'E');
    const std::string g16 = std::string(60, 'C') + "5aA5";
    std::memcpy(slot, g24.data(), 144);
    // The slot holds the 24x24 digits in its first 144 characters and the 16x16 digits from offset
    // 192, 64 characters long.
    std::memcpy(slot + 192, g16.data(), 64);
    const CGTextRange one{0x30, 0x30, 0x21, 0x21, QStringLiteral("Chinese")};

    const QByteArray t24 = BuildCGText(*img, true, one, CGTextHeader(true, one.language, "Dec.16.2026", "00:07"));
    // The digits go out as stored, lower case included, after the code and a colon.
    EXPECT_EQ(t24, QByteArray("Glyphcrafts   24x24 CG data (Chinese)   Dec.16.2026 00:07\r\n3021:") +
                       g24.c_str() + "\r\n");
    const QByteArray t16 = BuildCGText(*img, false, one, CGTextHeader(false, one.language, "Jan.02.2027", "23:59"));
    EXPECT_EQ(t16, QByteArray("Glyphcrafts   16x16 CG data (Chinese)   Jan.02.2027 23:59\r\n3021:") +
                       g16.c_str() + "\r\n");
}

// A line is usable only if it has the exact length for the reader's size, a colon at position 4,
// and hex digits in both the code and the glyph part. Each code byte must lie in 20h..7Fh. For
// 16x16 the code 7F7F is also refused.
TEST(CGText, ReaderAcceptanceRules) {
    const std::string d144(144, 'A'), d64(64, '0');
    struct Case {
        std::string line;
        bool large, used;
        int hi, lo;
    } cases[] = {
        {"3021:" + d144, true, true, 0x30, 0x21},
        {"3021:" + d64, false, true, 0x30, 0x21},
        {"7f7f:" + d144, true, true, 0x7F, 0x7F},  // code digits of either case; 24x24 7F7F ends before the marker
        {"7F7F:" + d64, false, false, 0, 0},       // the marker's glyph
        {"7F7E:" + d64, false, true, 0x7F, 0x7E},
        {"2020:" + d64, false, true, 0x20, 0x20},
        {"201F:" + d144, true, false, 0, 0},  // second byte below 20h
        {"1F20:" + d144, true, false, 0, 0},
        {"8020:" + d144, true, false, 0, 0},
        {"2080:" + d144, true, false, 0, 0},
        {"3021:" + d64, true, false, 0, 0},  // a 16x16 line to the 24x24 reader
        {"3021:" + d144, false, false, 0, 0},
        {"3021:" + d144 + "0", true, false, 0, 0},
        {"3021;" + d144, true, false, 0, 0},
        {"3G21:" + d144, true, false, 0, 0},
        {"3 21:" + d144, true, false, 0, 0},
        {"3021:" + std::string(143, 'A') + "G", true, false, 0, 0},  // glyph part not all digits
        {"3021:" + std::string(63, '0') + " ", false, false, 0, 0},
        {"", true, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.substr(0, 8) + (c.large ? " 24x24" : " 16x16"));
        // hi and lo are checked only for accepted lines, so a refused line may leave them at any
        // value.
        int hi = -1, lo = -1;
        EXPECT_EQ(CGTextLineUsable(c.line, c.large, hi, lo), c.used);
        if (c.used) {
            EXPECT_EQ(hi, c.hi);
            EXPECT_EQ(lo, c.lo);
        }
    }
}

TEST(CGText, ReadStoresUsedLinesAsTheyStandAndMarksThem) {
    auto img = std::make_unique<RomImage>();
    img->fill('0');
    std::memcpy(img->page(31, 255) + 506, "0055AA", 6);
    const auto before = std::make_unique<RomImage>(*img);
    CGMarkTable marks{};
    const std::string a(144, 'a'), b(144, 'B'), s(64, 'c');
    // Every line end a file may carry, a later line for the same code, lines
    // to skip, the marker's 16x16 line given to the 24x24 reader's sizes.
    const std::string text = "gLYPHcrafts whatever\n3021:" + a + "\r\n\r\n2121:" + a + "\r3021:" + b +
                             "\n3021:" + s + "\r\n2020:" + std::string(143, 'A') + "Z\r\n";
    int lastStep = 0;
    // The file has three usable lines: 3021 with a, 2121 with a, and 3021 with b, the last
    // overwriting the first. It has three skipped lines: the empty one, the 16x16-sized 3021 line,
    // and the 2020 line ending in Z. The header's case is ignored.
    const CGTextReadResult r = ReadCGText(text, *img, marks, true, [&](int v) { lastStep = v; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.linesUsed, 3);
    EXPECT_EQ(r.linesSkipped, 3);
    EXPECT_EQ(lastStep, kCGProgressMax);
    EXPECT_EQ(std::string_view(CG24Digits(*img, 0x30, 0x21), 144), b);
    EXPECT_EQ(std::string_view(CG24Digits(*img, 0x21, 0x21), 144), a);  // lower case kept
    // The marks are indexed by first byte minus 20h, then by second byte. So 3021 sets [10h][21h],
    // and the skipped 2020 leaves [00h][20h] at 0.
    EXPECT_EQ(marks[0x10][0x21], 1);
    EXPECT_EQ(marks[0x01][0x21], 1);
    EXPECT_EQ(marks[0x00][0x20], 0);
    // Nothing but those two glyphs changed.
    std::memcpy(CG24Digits(*img, 0x30, 0x21), CG24Digits(*before, 0x30, 0x21), 144);
    std::memcpy(CG24Digits(*img, 0x21, 0x21), CG24Digits(*before, 0x21, 0x21), 144);
    EXPECT_EQ(std::memcmp(img->data(), before->data(), img->size()), 0);

    // A 16x16 line for 7F7F leaves the marker and its glyph alone.
    const std::string marker = "Glyphcrafts\r\n7F7F:" + std::string(64, '1') + "\r\n";
    EXPECT_TRUE(ReadCGText(marker, *img, marks, false).ok);
    // The 7F7F slot starts at offset 256 of the page. Its 16x16 part spans 448..511 and so holds
    // the marker at 506. The 24x24 part, 256..399, ends before it.
    EXPECT_EQ(std::string_view(img->page(31, 255) + 256 + 192, 64), std::string_view(before->page(31, 255) + 448, 64));
}

TEST(CGText, HeaderRefusals) {
    auto img = std::make_unique<RomImage>();
    CGMarkTable marks{};
    struct Case {
        const char *text;
        bool ok;
    } cases[] = {
        {"", false},
        {"\r\n3021:", false},
        {"Glyphcraft\r\n", false},  // shorter than 11 characters
        {"Glyphcraftz   24x24\r\n", false},
        {"GLYPHCRAFTS", true},  // only a header: nothing read, no failure
        {"glyphcrafts   16x16 CG data (Korean)\n\n\nnot a line\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CGTextReadResult r = ReadCGText(c.text, *img, marks, true);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.linesUsed, 0);
    }
    // No refused or header-only text may set a mark.
    for (const auto &row : marks)
        for (Byte m : row) ASSERT_EQ(m, 0);
}

TEST(CGText, FullCodeFileReadsBackTheCodesFrom2020) {
    auto src = std::make_unique<RomImage>();
    FillRandomHex(*src, 7);
    for (bool large : {true, false}) {
        SCOPED_TRACE(large ? "24x24" : "16x16");
        const CGTextRange range = CGTextRangeFor(true, '0');
        const QByteArray text = BuildCGText(*src, large, range, CGTextHeader(large, range.language, "d", "t"));
        auto dst = std::make_unique<RomImage>();
        dst->fill('0');
        CGMarkTable marks{};
        const CGTextReadResult r =
            ReadCGText(std::string_view(text.constData(), std::size_t(text.size())), *dst, marks, large);
        ASSERT_TRUE(r.ok);
        // The file has lines for second bytes below 20h, but the reader refuses them. That leaves
        // 96 × 96 = 9216 lines for 24x24, and one less, without 7F7F, for 16x16.
        EXPECT_EQ(r.linesUsed, large ? 96 * 96 : 96 * 96 - 1);
        const int at = large ? 0 : 192, n = large ? 144 : 64;
        for (int hi = 0x20; hi <= 0x7F; ++hi)
            for (int lo = 0; lo <= 0x7F; ++lo) {
                // The source holds random hex and the target '0'. An unread glyph therefore
                // differs from the source, and a read one matches it.
                const bool used = lo >= 0x20 && !(!large && hi == 0x7F && lo == 0x7F);
                const std::string_view got(CG24Digits(*dst, hi, lo) + at, std::size_t(n));
                ASSERT_EQ(got == std::string_view(CG24Digits(*src, hi, lo) + at, std::size_t(n)), used)
                    << std::hex << hi << " " << lo;
                ASSERT_EQ(marks[std::size_t(hi - 0x20)][std::size_t(lo)], used ? 1 : 0);
            }
    }
}

TEST(CGText, FileRefusals) {
    QTemporaryDir dir;
    auto img = std::make_unique<RomImage>();
    CGMarkTable marks{};
    // Folders, FIFOs and missing files are refused without blocking.
    const QString fifo = dir.filePath("pipe.cg");
    // A FIFO would block a plain open with no writer, so this path checks that the reader refuses
    // it instead.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // An empty path is refused too.
    for (const QString &p : {dir.path(), fifo, dir.filePath("missing.cg"), QString()})
        EXPECT_FALSE(ReadCGTextFile(p, *img, marks, true)) << p.toStdString();
    // A write that cannot be made leaves what stood there.
    EXPECT_FALSE(WriteCGTextFile(dir.path(), "x"));
    // The failed write must not have removed or replaced the directory.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    EXPECT_FALSE(WriteCGTextFile(dir.filePath("no/such/folder.cg"), "x"));
    const QString good = dir.filePath("a.cg");
    ASSERT_TRUE(WriteCGTextFile(good, "Glyphcrafts\r\n3021:" + QByteArray(64, '9') + "\r\n"));
    CGTextReadResult r;
    // One 64-digit line is read by the 16x16 reader. The result comes back through the pointer,
    // and no progress callback is passed.
    EXPECT_TRUE(ReadCGTextFile(good, *img, marks, false, {}, &r));
    EXPECT_EQ(r.linesUsed, 1);
}
