// The hexadecimal digit kernels on every vector path: the classifier over
// every character at every place of a vector, the S-record line scanner,
// the record formatter and the S-record reader against plain models.
#include "ModelSupport.h"
#include "VectorPaths.h"

#include "model/HexKernels.h"
#include "model/SRecord.h"
#include "model/SRecordWriters.h"
#include "model/SRecordScan.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace vx;

namespace {

int ModelDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

#if VX_HEX_VECTORS
// Each character at each place among digits: the value of a digit, good
// there and at no other character, and nothing said about its neighbours.
template <class V, int N>
void ExpectClassifiedLikeTheModel(void (*classify)(const char *, char *, char *)) {
    for (int c = 0; c < 256; ++c)
        for (int at = 0; at < N; ++at) {
            char in[N], value[N], good[N];
            for (int i = 0; i < N; ++i) in[i] = "0123456789abcdefABCDEF"[(i * 7 + c) % 22];
            in[at] = char(c);
            classify(in, value, good);
            for (int i = 0; i < N; ++i) {
                const int want = ModelDigit(static_cast<unsigned char>(in[i]));
                ASSERT_EQ(static_cast<unsigned char>(good[i]), want < 0 ? 0 : 0xFF) << "character " << c << " at " << i;
                if (want >= 0) ASSERT_EQ(value[i], want) << "character " << c << " at " << i;
            }
        }
}

void Classify16(const char *in, char *value, char *good) {
    HexChars16 v, g = AllHexGood16();
    ClassifyHexDigits(LoadHexChars16(in), v, g);
    std::memcpy(value, &v, 16);
    std::memcpy(good, &g, 16);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void Classify32(const char *in, char *value, char *good) {
    HexChars32 c, v, g = ~HexChars32{};
    std::memcpy(&c, in, 32);
    ClassifyHexDigits(c, v, g);
    std::memcpy(value, &v, 32);
    std::memcpy(good, &g, 32);
}
#endif

TEST(HexKernels, TheClassifierTellsEveryCharacterAtEveryPlace) {
    ExpectClassifiedLikeTheModel<HexChars16, 16>(Classify16);
#if defined(__x86_64__) || defined(__i386__)
    if (BestVectorPath() == VectorPath::Avx2) ExpectClassifiedLikeTheModel<HexChars32, 32>(Classify32);
#endif
}
#endif

TEST(HexKernels, AForcedPathIsTakenAndTheProgramsOwnComesBack) {
    const VectorPath best = BestVectorPath();
    EXPECT_EQ(ActiveVectorPath(), best);
    EXPECT_EQ(VectorPathsHere().size(), std::size_t(best) + 1);
    for (VectorPath p : VectorPathsHere()) {
        ScopedVectorPath forced(p);
        EXPECT_EQ(forced.taken(), p);
        EXPECT_EQ(ActiveVectorPath(), p);
        // The scanner and the formatter go by character on a forced Plain
        // path only (they need no more than SSE2).
        EXPECT_EQ(ScanHexVectors(), VX_HEX_VECTORS && (p != VectorPath::Plain || best == VectorPath::Plain));
    }
    EXPECT_EQ(ScanHexVectors(), bool(VX_HEX_VECTORS));
    EXPECT_EQ(ActiveVectorPath(), best);
    // A path the processor lacks gives the best it has.
    if (best != VectorPath::Avx2) {
        ScopedVectorPath forced(VectorPath::Avx2);
        EXPECT_EQ(forced.taken(), best);
    }
}

#if VX_HEX_VECTORS && (defined(__x86_64__) || defined(__i386__))
// With no path forced the program runs on the widest path the processor
// has, as the processor itself tells it.
TEST(HexKernels, TheProgramRunsOnTheWidestPathTheProcessorHas) {
    __builtin_cpu_init();
    const VectorPath widest = __builtin_cpu_supports("avx2")    ? VectorPath::Avx2
                              : __builtin_cpu_supports("ssse3") ? VectorPath::Ssse3
                                                                : VectorPath::Plain;
    EXPECT_EQ(BestVectorPath(), widest);
    EXPECT_EQ(ActiveVectorPath(), widest);
    EXPECT_TRUE(ScanHexVectors());
    ASSERT_FALSE(VectorPathsHere().empty());
    EXPECT_EQ(VectorPathsHere().back(), widest);
}
#endif

class HexKernelPaths : public vxtest::OnVectorPath {};
VX_ON_EVERY_VECTOR_PATH(HexKernelPaths);

// Characters that end exactly where an inaccessible page begins: a read or
// a write past them faults in any build, not only under the sanitizers.
class GuardedBlock {
public:
    explicit GuardedBlock(const std::string &s) : size_(s.size()) {
        const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
        const std::size_t pages = (size_ + page - 1) / page + 1;
        mapped_ = pages * page;
        void *m = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) {
            ADD_FAILURE() << "mmap failed";
            base_ = nullptr;
            return;
        }
        base_ = static_cast<char *>(m);
        char *guard = base_ + mapped_ - page;
        if (::mprotect(guard, page, PROT_NONE) != 0) ADD_FAILURE() << "mprotect failed";
        data_ = guard - size_;
        std::memcpy(data_, s.data(), size_);
    }
    ~GuardedBlock() {
        if (base_) ::munmap(base_, mapped_);
    }
    GuardedBlock(const GuardedBlock &) = delete;
    GuardedBlock &operator=(const GuardedBlock &) = delete;
    char *data() { return data_; }
    std::string text() const { return std::string(data_, size_); }

private:
    std::size_t size_, mapped_ = 0;
    char *base_ = nullptr, *data_ = nullptr;
};

// Each glyph byte order over a glyph whose digits end where a guard page
// begins, alone and as the last code of a run (as the large glyph, and as
// the small one after a gap), written to a place that ends at a guard page
// too: a read or a write past the glyph faults, and the digits written are
// the plain path's.
TEST_P(HexKernelPaths, ByteOrdersReadNothingPastAGlyphThatEndsItsBuffer) {
    struct Case {
        const MirrorOrder *order;
        const char *name;
    };
    const Case cases[] = {{&kCG24To8M, "24x24 to 8M"},
                          {&kCG24To8M6392, "24x24 to 8M, 6392 pattern"},
                          {&k8MToCG24, "8M to 24x24"},
                          {&k8MToCG24_6392, "8M to 24x24, 6392 pattern"},
                          {&kSwap16, "16x16"}};
    std::mt19937 rng(11);
    auto digits = [&](std::size_t n) {
        std::string s(n, '0');
        for (char &c : s) c = "0123456789ABCDEFabcdef"[rng() % 22];
        return s;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MirrorOrder &o = *c.order;
        const std::size_t in = std::size_t(2 * o.groups * o.from), out = std::size_t(2 * o.groups * o.to);
        for (int round = 0; round < 20; ++round) {
            const std::string glyph = digits(in);
            GuardedBlock from(glyph), got(std::string(out, '#'));
            std::string plain(out, '#');
            ReorderMirrored(o, from.data(), got.data());
            {
                ScopedVectorPath forced(VectorPath::Plain);
                ReorderMirrored(o, from.data(), plain.data());
            }
            ASSERT_EQ(got.text(), plain) << glyph;

            // Runs of three codes; the last one's glyph ends the block read
            // and the one written.
            const int count = 3, smallAt = 6;
            const int stride = int(std::max(in, out)) + smallAt;
            for (const bool large : {true, false}) {
                const int at = large ? 0 : smallAt;
                const std::string text = digits(std::size_t((count - 1) * stride + at) + in);
                GuardedBlock runFrom(text), runGot(std::string(text.size() - in + out, '#'));
                std::string runPlain(text.size() - in + out, '#');
                auto run = [&](char *to) {
                    ReorderMirroredRun(large ? o : kNoGlyph, large ? kNoGlyph : o, smallAt, runFrom.data(), to, count,
                                       stride);
                };
                run(runGot.data());
                {
                    ScopedVectorPath forced(VectorPath::Plain);
                    run(runPlain.data());
                }
                ASSERT_EQ(runGot.text(), runPlain) << (large ? "large" : "small") << " " << text;
            }
        }
    }
}

// The scanner's answer for a line, worked out character by character.
std::size_t ModelScan(const std::string &s, std::size_t pos, char lastType, bool &digitsChecked) {
    const std::size_t n = s.size();
    auto lineEnd = [&](std::size_t i) {
        while (i < n && s[i] != '\r' && s[i] != '\n') ++i;
        return i;
    };
    digitsChecked = false;
    if (n - pos < 2 || s[pos] != 'S' || s[pos + 1] < '1' || s[pos + 1] > lastType) return lineEnd(pos);
    std::size_t e = pos + 2;
    while (e < n && ModelDigit(static_cast<unsigned char>(s[e])) >= 0) ++e;
    digitsChecked = e == n || s[e] == '\r' || s[e] == '\n';
    return digitsChecked ? e : lineEnd(e);
}

TEST_P(HexKernelPaths, TheLineScannerFindsEveryCharacterThatIsNoDigit) {
    // Lines of 2 to 70 digits after the type, each character at each place,
    // in a heap block of exactly the text (a read past it shows in the
    // sanitizer build), with and without a line end after it.
    std::mt19937 rng(5);
    for (int len : {2, 15, 16, 17, 31, 32, 33, 70}) {
        for (const char *end : {"", "\r\n", "\n", "\r"}) {
            for (int c = 0; c < 256; ++c) {
                for (int at = 0; at < len; ++at) {
                    std::string text = "S2";
                    for (int i = 0; i < len; ++i) text += "0123456789ABCDEFabcdef"[rng() % 22];
                    text[std::size_t(2 + at)] = char(c);
                    text += end;
                    text += "S1";
                    const std::vector<char> exact(text.begin(), text.end());
                    bool want, got;
                    const std::size_t e = ModelScan(text, 0, '3', want);
                    ASSERT_EQ(ScanSRecordLine(exact.data(), 0, exact.size(), '3', got), e)
                        << "character " << c << " at " << at << " of " << len;
                    ASSERT_EQ(got, want) << "character " << c << " at " << at << " of " << len;
                    std::size_t first = 2;
                    while (first < text.size() && ModelDigit(static_cast<unsigned char>(text[first])) >= 0) ++first;
                    ASSERT_EQ(FirstNonHexDigit(exact.data(), 2, exact.size()), first);
                }
            }
        }
    }
    // Lines of other types and other first characters are only measured.
    for (const std::string text : {"S0123\r\n", "S4AB\n", "s1AB\r", "X\r\n", "S", "", "S3"}) {
        bool got, want;
        ASSERT_EQ(ScanSRecordLine(text.data(), 0, text.size(), '2', got), ModelScan(text, 0, '2', want)) << text;
        ASSERT_EQ(got, want) << text;
    }
}

// A record by the formatter's rules, worked out byte by byte.
std::string ModelRecord(const std::string &digits, RomAddress a) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    auto isFF = [&](std::size_t byte) { return up(digits[2 * byte]) == 'F' && up(digits[2 * byte + 1]) == 'F'; };
    const std::size_t bytes = digits.size() / 2;
    std::size_t lead = 0, trail = 0;
    while (lead < bytes && isFF(lead)) ++lead;
    if (lead == bytes) return "";
    if (lead < 3) lead = 0;
    while (trail < bytes - lead && isFF(bytes - 1 - trail)) ++trail;
    if (trail < 3) trail = 0;
    a = a.plus(int(lead));
    const std::size_t n = bytes - lead - trail;
    std::vector<int> fields;
    fields.push_back(int(n) + (a.bank ? 4 : 3));
    if (a.bank) fields.push_back(a.bank);
    fields.push_back(a.page);
    fields.push_back(a.offset);
    int sum = 0;
    char buf[3];
    std::string out = a.bank ? "S2" : "S1";
    for (int f : fields) {
        std::snprintf(buf, sizeof buf, "%02X", f);
        out += buf;
        sum += f;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char h = digits[2 * (lead + i)], l = digits[2 * (lead + i) + 1];
        out += up(h);
        out += up(l);
        sum += std::max(0, ModelDigit(static_cast<unsigned char>(h))) * 16 + std::max(0, ModelDigit(static_cast<unsigned char>(l)));
    }
    std::snprintf(buf, sizeof buf, "%02X", 255 - (sum & 0xFF));
    return out + buf;
}

TEST_P(HexKernelPaths, TheFormatterWritesRecordsAsTheModel) {
    // Records of 1 to 64 bytes, digits of either case, FFh runs at either
    // end, and now and then a character that is no digit (which the record
    // carries upper-cased and counts as 0).
    std::mt19937 rng(7);
    const char strays[] = {'/', ':', '@', 'G', '`', 'g', ' ', '\x7f', '\x80', '\xff', 'x'};
    for (int round = 0; round < 20000; ++round) {
        const int bytes = 1 + int(rng() % 64);
        std::string digits;
        for (int i = 0; i < 2 * bytes; ++i) digits += "0123456789ABCDEFabcdef"[rng() % 22];
        if (rng() % 4 == 0) std::memset(digits.data(), rng() % 2 ? 'F' : 'f', 2 * std::min(bytes, int(rng() % 6)));
        if (rng() % 4 == 0) {
            const int run = std::min(bytes, int(rng() % 6));
            std::memset(digits.data() + 2 * (bytes - run), 'F', 2 * run);
        }
        if (rng() % 3 == 0) digits[rng() % digits.size()] = strays[rng() % sizeof strays];
        const RomAddress a{int(rng() % 3), int(rng() % 256), int(rng() % 256)};
        const std::vector<char> exact(digits.begin(), digits.end());
        char out[16 + 128];
        const int len = FormatSRecord(out, exact.data(), int(exact.size()), a);
        ASSERT_EQ(std::string(out, std::size_t(len)), ModelRecord(digits, a)) << digits;
    }
}

TEST_P(HexKernelPaths, TheReaderReadsAsOnThePlainPath) {
    // S1 and S2 records of 16 and 32 bytes, with a character that is no
    // digit at each place of one of them: what is stored and where the
    // reading stops are the plain path's.
    const std::string records[] = {"S1130010000102030405060708090A0B0C0D0E0F00",
                                   "S2240102030123456789ABCDEFabcdef0123456789ABCDEFabcdef0123456789ABCDEF00"};
    const char strays[] = {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\x7f', '\x80', '\xff'};
    // The records reach banks 0 and 1 only.
    constexpr std::size_t kReached = 2 * 0x20000;
    auto img = std::make_unique<RomImage>(), plain = std::make_unique<RomImage>();
    for (const std::string &rec : records)
        for (std::size_t at = 2; at < rec.size(); ++at)
            for (char c : strays) {
                std::string bad = rec;
                bad[at] = c;
                const std::string text = rec + "\r\n" + bad + "\r\nS1050100EEFF00\r\n";
                std::memset(img->data(), '0', kReached);
                std::memset(plain->data(), '0', kReached);
                const SRecordReadResult r = ReadSRecordText(text, *img);
                SRecordReadResult p;
                {
                    ScopedVectorPath forced(VectorPath::Plain);
                    p = ReadSRecordText(text, *plain);
                }
                ASSERT_EQ(r.outcome, p.outcome) << bad;
                ASSERT_EQ(r.stopLine, p.stopLine) << bad;
                ASSERT_EQ(r.bytesStored, p.bytesStored) << bad;
                ASSERT_EQ(std::memcmp(img->data(), plain->data(), kReached), 0) << bad;
            }
}

}  // namespace
