// The 8M CG image's fast paths beside the plain ones: the reader's one-pass
// scan of data records against its per-line code on the same lines, the
// progress it reports line by line, the vector byte orders against a pair by
// pair model, and files that srec_cat writes and reads.
#include "ModelSupport.h"
#include "VectorPaths.h"

#include "model/CG8M.h"
#include "model/CGArea.h"
#include "model/CGFileIO.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace vx;
using namespace vxtest;

namespace {

// Reads text with every line taken by the per-line code.
bool ReadByLine(std::string_view text, Rom8M &m8) {
    m8.fillFF();
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line))
        if (!Read8MHexLine(line, m8)) return false;
    return true;
}

bool ReadFast(std::string_view text, Rom8M &m8) {
    m8.fillFF();
    return Read8MHex(text, m8, qint64(text.size()));
}

// Every test runs on every vector path.
class CG8MFast : public OnVectorPath {};
VX_ON_EVERY_VECTOR_PATH(CG8MFast);

// Characters next to the digits, on either side of each range, with the
// case bit and the top bit, which a vector classifier must refuse.
const char kStrays[] = {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\t', '\x7f', '\x80', '\xb0',
                        '\xb9', '\xc1', '\xe6', '\xff', '\x10', '\x21'};

bool Same(const Rom8M &a, const Rom8M &b) { return std::memcmp(a.data(), b.data(), std::size_t(k8MBytes) * 2) == 0; }

// Records of 32 bytes of every type (checksums left wrong: they are not
// read; the S3 record runs past 0FFFFFh), and one of odd length.
const char *const kRecords[] = {
    "S1251080000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F00",
    "S2250B03600123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF77",
    "S325000FFFF0FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210FEDCBA98765432105A",
    "S20F0A0000112233445566778899AABBC",
};

TEST_P(CG8MFast, OnePassReadsAsThePerLineCode) {
    auto fast = std::make_unique<Rom8M>(), byLine = std::make_unique<Rom8M>();
    int refused = 0, taken = 0;
    auto expectSame = [&](const std::string &text) {
        const bool a = ReadFast(text, *fast), b = ReadByLine(text, *byLine);
        ASSERT_EQ(a, b) << text;
        ASSERT_TRUE(Same(*fast, *byLine)) << text;
        ++(a ? taken : refused);
    };
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        for (const std::string rec : kRecords) {
            SCOPED_TRACE(rec + (eol[0] == '\n' ? " LF" : eol[1] ? " CR LF" : " CR"));
            // The record between two others, and last without a line end.
            const std::string before = std::string(kRecords[1]) + eol, after = eol + std::string(kRecords[0]) + eol;
            // Lower-case digits, and blanks around.
            std::string lower = rec;
            for (std::size_t i = 2; i < lower.size(); ++i) lower[i] = char(std::tolower(lower[i]));
            for (const std::string &r : {rec, lower, "  " + rec + " "}) {
                expectSame(before + r + after);
                expectSame(before + r);
            }
            // A stray character at each place: inside each 16-digit block,
            // in the type and the address fields, at the checksum.
            for (std::size_t at = 0; at < rec.size(); ++at)
                for (char c : kStrays) {
                    std::string r = rec;
                    r[at] = c;
                    expectSame(before + r + after);
                }
            // Every shorter record, odd lengths included, inside the text and
            // at its very end.
            for (std::size_t len = 0; len < rec.size(); ++len) {
                expectSame(before + rec.substr(0, len) + after);
                expectSame(before + rec.substr(0, len));
            }
        }
    }
    // Both outcomes were met many times over.
    EXPECT_GT(taken, 1000);
    EXPECT_GT(refused, 1000);
}

TEST_P(CG8MFast, OnePassStoresTheRecords) {
    // The same records the per-line code stores (a check on the comparison
    // above): data from its address, digits as they stand, a last odd digit
    // dropped, the checksum neither stored nor checked.
    auto m8 = std::make_unique<Rom8M>();
    std::string lower = kRecords[1];
    for (char &c : lower) c = c == 'S' ? c : char(std::tolower(c));
    const std::string text = std::string(kRecords[0]) + "\n" + lower + "\r" + kRecords[2] + "\r\n" + kRecords[3];
    ASSERT_TRUE(ReadFast(text, *m8));
    EXPECT_EQ(std::string(m8->at(0x1080), 66), "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FFF");
    EXPECT_EQ(std::string(m8->at(0xB0360), 66), "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdefFF");
    EXPECT_EQ(std::string(m8->at(0xFFFF0), 32), "FEDCBA9876543210FEDCBA9876543210");
    EXPECT_EQ(std::string(m8->at(0), 34), "FEDCBA9876543210FEDCBA9876543210FF");
    EXPECT_EQ(std::string(m8->at(0xA0000), 22), "112233445566778899AAFF");
}

// The dialog shows the value it is given and lets events run from its
// progress calls (at most every 20 ms, by its own clock). For it to stay
// responsive the calls must keep coming while the reading goes on, also
// where the value does not move (long lines are not counted, and a large
// file moves it slowly): here at least once for every 128 KiB of text read,
// a small part of a millisecond of reading.
constexpr std::size_t kMaxTextBetweenCalls = 128 * 1024;

TEST_P(CG8MFast, ProgressGivesEachValueAtItsLine) {
    // The bar's value at a line is int(4500 x read / (file length + 100)),
    // read counting the characters of the lines so far (this one included)
    // that are under 200 characters. Each report must be the value of the
    // line it is given at (the records already stored tell which), each
    // change must be reported at the line where it happens, at most one
    // report comes a line, and reports keep coming through stretches where
    // the value stays put.
    struct Case {
        int lines, longEvery;  // every longEvery-th line padded to longLength characters
        qint64 extraLength;    // the file length is given this much longer
        std::size_t longLength = 214;
    } cases[] = {{3000, 0, 0}, {3000, 7, 0}, {400, 0, 0}, {2000, 0, 40000000}, {300, 1, 0},
                 // The value never moves: every line long, or the file given
                 // as some 40 GB.
                 {3000, 1, 0}, {30000, 0, 40000000000},
                 // Lines at the limit: 199 characters are counted, 200 not.
                 {3000, 3, 0, 199}, {3000, 3, 0, 200}, {300, 1, 0, 200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, every " << c.longEvery << " of " << c.longLength
                                        << " characters, " << c.extraLength);
        // Line i stores "AA" at address 16 i; a padded one has blanks after it.
        std::string text;
        std::vector<int> expected;
        double read = 0;
        std::vector<std::size_t> lengths;
        std::vector<std::size_t> lineEnds;  // text read once each line is
        for (int i = 0; i < c.lines; ++i) {
            char rec[32];
            std::snprintf(rec, sizeof rec, "S205%06XAA00", unsigned(i) * 16);
            std::string line = rec;
            if (c.longEvery && i % c.longEvery == 0) line.resize(c.longLength, ' ');
            text += line + (i % 3 ? "\r\n" : "\n");
            lengths.push_back(line.size());
            lineEnds.push_back(text.size());
        }
        const qint64 fileLength = qint64(text.size()) + c.extraLength;
        const double total = double(fileLength) + 100.0;
        for (std::size_t len : lengths) {
            if (len < 200) read = std::min(total, read + double(len));
            expected.push_back(int(4500.0 * read / total));
        }
        auto m8 = std::make_unique<Rom8M>();
        m8->fillFF();
        int stored = 0;
        std::vector<std::pair<int, int>> reports;  // line, value
        ASSERT_TRUE(Read8MHex(text, *m8, fileLength, [&](int v) {
            while (stored < c.lines && m8->at(std::uint32_t(stored) * 16)[0] == 'A') ++stored;
            reports.emplace_back(stored, v);
        }));
        ASSERT_FALSE(reports.empty());
        int bad = 0;
        for (std::size_t k = 0; k < reports.size(); ++k) {
            const auto [line, v] = reports[k];
            if (line >= c.lines || v != expected[std::size_t(line)]) ++bad;
            if (k && reports[k - 1].first >= line) ++bad;  // one report a line at most
        }
        EXPECT_EQ(bad, 0);
        std::size_t k = 0;
        for (int line = 0; line < c.lines; ++line) {
            while (k < reports.size() && reports[k].first < line) ++k;
            const bool changes = line == 0 || expected[std::size_t(line)] != expected[std::size_t(line) - 1];
            if (changes) ASSERT_TRUE(k < reports.size() && reports[k].first == line) << "line " << line;
        }
        // The text read from one report to the next, before the first and
        // after the last.
        std::size_t widest = std::max(lineEnds[std::size_t(reports[0].first)],
                                      text.size() - lineEnds[std::size_t(reports.back().first)]);
        for (std::size_t r = 1; r < reports.size(); ++r)
            widest = std::max(widest, lineEnds[std::size_t(reports[r].first)] - lineEnds[std::size_t(reports[r - 1].first)]);
        EXPECT_LE(widest, kMaxTextBetweenCalls) << reports.size() << " reports over " << text.size() << " characters";
    }
}

// The byte orders pair by pair, as a model: a pair is read by its leading
// hexadecimal digits, mirrored, and written upper case.
int ModelDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
int ModelMirrored(const char *p) {
    const int h = ModelDigit(p[0]), l = ModelDigit(p[1]);
    const int v = h < 0 ? 0 : l < 0 ? h : h * 16 + l;
    int m = 0;
    for (int b = 0; b < 8; ++b)
        if (v & (1 << b)) m |= 0x80 >> b;
    return m;
}
std::string ModelHex(const std::vector<int> &bytes) {
    std::string s;
    for (int b : bytes) s += "0123456789ABCDEF"[b >> 4], s += "0123456789ABCDEF"[b & 15];
    return s;
}
std::string ModelMake24(const char *rom, bool pattern) {
    std::vector<int> out;
    for (int g = 0; g < 24; ++g) {
        const int r0 = ModelMirrored(rom + 6 * g), r1 = ModelMirrored(rom + 6 * g + 2), r2 = ModelMirrored(rom + 6 * g + 4);
        if (pattern) out.insert(out.end(), {r1, r0, 0, r2});
        else out.insert(out.end(), {r2, r1, r0, r1});
    }
    return ModelHex(out);
}
std::string ModelGet24(const char *m8, bool pattern) {
    std::vector<int> out;
    for (int g = 0; g < 24; ++g) {
        const char *e = m8 + 8 * g;
        if (pattern) out.insert(out.end(), {ModelMirrored(e + 2), ModelMirrored(e), ModelMirrored(e + 6)});
        else out.insert(out.end(), {ModelMirrored(e + 4), ModelMirrored(e + 2), ModelMirrored(e)});
    }
    return ModelHex(out);
}
std::string ModelSwap16(const char *from) {
    std::vector<int> out;
    for (int g = 0; g < 16; ++g) out.insert(out.end(), {ModelMirrored(from + 4 * g + 2), ModelMirrored(from + 4 * g)});
    return ModelHex(out);
}

// Digits of either case, and now and then a character that is none.
std::string RandomDigits(std::mt19937 &rng, std::size_t n, bool strays) {
    static const char digits[] = "0123456789ABCDEFabcdef";
    static const char others[] = "Gg:@`/ \x80\xff";
    std::string s(n, '0');
    for (char &c : s) c = digits[rng() % 22];
    if (strays && rng() % 2) s[rng() % n] = others[rng() % (sizeof others - 1)];
    return s;
}

// A glyph's digits in a heap block of exactly its length: the sanitizer
// build sees any read past the glyph.
std::vector<char> Exact(const std::string &digits) { return std::vector<char>(digits.begin(), digits.end()); }

// The four conversions of one glyph against the model; the output buffers
// are marked past the glyph, which must stay unwritten.
void ExpectGlyphsMatchTheModel(const std::string &r, const std::string &e, const std::string &sm) {
    const std::vector<char> rom = Exact(r), m8 = Exact(e), small = Exact(sm);
    for (bool pattern : {false, true}) {
        std::string out(200, '#');
        Make8MCG24(rom.data(), out.data(), pattern);
        ASSERT_EQ(out.substr(0, 192), ModelMake24(rom.data(), pattern)) << r;
        ASSERT_EQ(out.substr(192), std::string(8, '#'));
        out.assign(200, '#');
        Get8MCG24(m8.data(), out.data(), pattern);
        // Bytes 72..95 of the slot follow the 24x24 glyph: never written.
        ASSERT_EQ(out.substr(0, 144), ModelGet24(m8.data(), pattern)) << e;
        ASSERT_EQ(out.substr(144), std::string(56, '#'));
    }
    std::string out(72, '#');
    Make8MCG16(small.data(), out.data());
    ASSERT_EQ(out.substr(0, 64), ModelSwap16(small.data())) << sm;
    ASSERT_EQ(out.substr(64), std::string(8, '#'));
    out.assign(72, '#');
    Get8MCG16(small.data(), out.data());
    ASSERT_EQ(out.substr(0, 64), ModelSwap16(small.data())) << sm;
    ASSERT_EQ(out.substr(64), std::string(8, '#'));
}

TEST_P(CG8MFast, ByteOrdersMatchThePairModel) {
    std::mt19937 rng(41);
    for (int round = 0; round < 3000; ++round) {
        const bool strays = round % 3 != 0;
        ExpectGlyphsMatchTheModel(RandomDigits(rng, 144, strays), RandomDigits(rng, 192, strays),
                                  RandomDigits(rng, 64, strays));
        if (HasFatalFailure()) return;
    }
    // Each character next to the digits at each place of each glyph.
    for (char c : kStrays)
        for (std::size_t at = 0; at < 192; ++at) {
            SCOPED_TRACE(testing::Message() << "character " << int(static_cast<unsigned char>(c)) << " at " << at);
            std::string r = RandomDigits(rng, 144, false), e = RandomDigits(rng, 192, false),
                        sm = RandomDigits(rng, 64, false);
            r[at % 144] = c;
            e[at] = c;
            sm[at % 64] = c;
            ExpectGlyphsMatchTheModel(r, e, sm);
            if (HasFatalFailure()) return;
        }
}

TEST_P(CG8MFast, WholeAreaConversionsMatchThePairModel) {
    // Digits of either case everywhere, and strays in a few slots, which
    // then go pair by pair while their neighbours stay on the fast path.
    std::mt19937 rng(43);
    auto img = std::make_unique<RomImage>();
    const std::string all = RandomDigits(rng, img->size(), false);
    std::memcpy(img->data(), all.data(), img->size());
    auto m8 = std::make_unique<Rom8M>();
    for (std::uint32_t a = 0; a < k8MBytes; a += 1) std::memcpy(m8->at(a), all.data() + 2 * a, 2);
    // Each character next to the digits in a few codes on either side, at a
    // place of each glyph; codes of every row group, and a code's
    // neighbours in its run of 32 with none.
    std::vector<std::pair<int, int>> strayCodes;
    for (std::size_t k = 0; k < sizeof kStrays * 4; ++k) {
        const int row = int(rng() % 80);
        strayCodes.emplace_back(row < 8 ? 0x21 + row : 0x30 + row - 8, 0x20 + int(rng() % 96));
    }
    for (std::size_t k = 0; k < strayCodes.size(); ++k) {
        const auto [hi, lo] = strayCodes[k];
        const char c = kStrays[k % sizeof kStrays];
        CG24Digits(*img, hi, lo)[rng() % 144] = c;
        CG16Digits(*img, hi, lo)[rng() % 64] = c;
        m8->at(Cg8MSlotAddress(hi, lo))[rng() % 192] = c;
        m8->at(Cg8MSlotAddress(hi, lo) + 96)[rng() % 64] = c;
    }
    const Cg8MOptions options[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const Cg8MOptions &opt : options) {
        SCOPED_TRACE(testing::Message() << opt.pattern6392 << opt.onlyFontB << opt.ignoreSmall);
        auto saved = std::make_unique<Rom8M>();
        CGToRom8M(*img, *saved, opt);
        auto loaded = std::make_unique<RomImage>(*img);
        Load8MToCG(*m8, *loaded, opt);
        for (int hi = 0x20; hi <= 0x7F; ++hi)
            for (int lo = 0x20; lo <= 0x7F; ++lo) {
                if (!CodeIn8M(hi, lo)) continue;
                const char *slot = saved->at(Cg8MSlotAddress(hi, lo));
                ASSERT_EQ(std::string(slot, 192), ModelMake24(CG24Digits(*img, hi, lo), opt.pattern6392));
                ASSERT_EQ(std::string(slot + 192, 64),
                          opt.ignoreSmall ? std::string(64, 'F') : ModelSwap16(CG16Digits(*img, hi, lo)));
                const char *from = m8->at(Cg8MSlotAddress(hi, lo));
                ASSERT_EQ(std::string(CG24Digits(*loaded, hi, lo), 144),
                          opt.onlyFontB ? std::string(CG24Digits(*img, hi, lo), 144) : ModelGet24(from, opt.pattern6392))
                    << std::hex << hi << " " << lo;
                ASSERT_EQ(std::string(CG16Digits(*loaded, hi, lo), 64),
                          opt.ignoreSmall ? std::string(CG16Digits(*img, hi, lo), 64) : ModelSwap16(from + 192));
                // Bytes 72..95 of the CG slot stay as they were.
                ASSERT_EQ(std::string(CG24Digits(*loaded, hi, lo) + 144, 48),
                          std::string(CG24Digits(*img, hi, lo) + 144, 48));
            }
    }
}

// The bytes of the 8M image, as a binary file holds them.
QByteArray Bytes8M(const Rom8M &m8) {
    return QByteArray::fromHex(QByteArray(m8.data(), qsizetype(k8MBytes) * 2));
}

TEST_P(CG8MFast, ReadsWhatSrecCatWritesAndSrecCatReadsWhatItWrites) {
    QTemporaryDir dir;
    auto img = std::make_unique<RomImage>();
    FillRandomHex(*img, 47);
    for (int hi = 0x40; hi < 0x48; ++hi)
        for (int lo = 0x20; lo < 0x80; lo += 5) std::memset(CG24Digits(*img, hi, lo), 'F', 2 * (lo % 13));
    auto m8 = std::make_unique<Rom8M>();
    m8->fillFF();
    CGToRom8M(*img, *m8, {});
    const QString bin = dir.filePath("cg.bin"), ours = dir.filePath("ours.hex");
    vxtest::WriteFile(bin, Bytes8M(*m8));
    ASSERT_TRUE(Write8MHexFile(ours, *m8));

    // srec_cat's own records: S3 (4-byte addresses) or S2 of odd lengths,
    // its S0 header and its end records; CR LF, LF or lone CR line ends;
    // upper case, or lowered by us.
    struct Case {
        const char *addressLength, *blockSize, *lineEnd;
        bool lowerCase;
    } cases[] = {
        {"4", "32", "crlf", false}, {"4", "29", "nl", false}, {"3", "17", "cr", false},
        {"4", "64", "nl", true},    {"3", "3", "crlf", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "S" << (c.addressLength[0] - '1') << " of " << c.blockSize << " bytes, "
                                        << c.lineEnd << (c.lowerCase ? ", lower case" : ""));
        const QString theirs = dir.filePath("theirs.hex");
        QByteArray err;
        ASSERT_EQ(ToolExitCode("srec_cat", {bin, "-binary", "-o", theirs, "-motorola", "-address-length",
                                            c.addressLength, "-obs", c.blockSize, "-line-termination", c.lineEnd,
                                            "-disable=data-count"},
                               &err),
                  0)
            << err.constData();
        if (c.lowerCase) {
            QByteArray t = ReadFile(theirs);
            for (qsizetype i = 0; i < t.size(); ++i)
                if (t[i] >= 'A' && t[i] <= 'F') t[i] = char(t[i] + 32);
            vxtest::WriteFile(theirs, t);
        }
        const QByteArray text = ReadFile(theirs);
        // The line ends are the ones asked for.
        const qsizetype crs = text.count('\r'), lfs = text.count('\n'), pairs = text.count("\r\n");
        const std::string end = c.lineEnd;
        ASSERT_TRUE(end == "crlf" ? crs == pairs && lfs == pairs : end == "nl" ? crs == 0 : lfs == 0);
        ASSERT_GT(crs + lfs, 1000);
        auto got = std::make_unique<Rom8M>();
        ASSERT_TRUE(Read8MHexFile(theirs, *got));
        EXPECT_TRUE(Bytes8M(*got) == Bytes8M(*m8));
        // The per-line code reads the file alike.
        auto byLine = std::make_unique<Rom8M>();
        const std::string_view view(text.constData(), std::size_t(text.size()));
        ASSERT_TRUE(ReadByLine(view, *byLine));
        EXPECT_TRUE(Same(*got, *byLine));
    }

    // Our file, converted back to binary by srec_cat, is the 8M image.
    const QString back = dir.filePath("back.bin");
    QByteArray err;
    ASSERT_EQ(ToolExitCode("srec_cat", {ours, "-motorola", "-fill", "0xFF", "0", "0x100000", "-o", back, "-binary"},
                           &err),
              0)
        << err.constData();
    EXPECT_TRUE(ReadFile(back) == Bytes8M(*m8));
}

}  // namespace
