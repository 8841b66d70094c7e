#include "model/CG8M.h"

#include "model/CGArea.h"
#include "model/CGFileIO.h"
#include "model/Hex.h"
#include "model/SRecord.h"
#include "model/SRecordScan.h"
#include "model/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#define VX_8M_X86 1
#include <immintrin.h>
#else
#define VX_8M_X86 0
#endif

namespace vx {

namespace {

// Each byte with its eight bits in reverse order.
struct MirrorTable {
    Byte v[256];
    constexpr MirrorTable() : v() {
        for (int i = 0; i < 256; ++i) {
            int m = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b)) m |= 0x80 >> b;
            v[i] = Byte(m);
        }
    }
};
constexpr MirrorTable kMirror;

// The mirrored byte of a digit pair read by its leading hexadecimal digits.
inline int MirroredPair(const char *p) { return kMirror.v[LeadingHexByte(p[0], p[1])]; }
inline void Put(char *o, int v) { PutHexByte(o, v); }

// The byte orders pair by pair, for any digits.
void Make24Pairs(const char *rom, char *m8, bool pattern6392) {
    for (int g = 0; g < 24; ++g, rom += 6, m8 += 8) {
        const int r0 = MirroredPair(rom), r1 = MirroredPair(rom + 2), r2 = MirroredPair(rom + 4);
        if (pattern6392) {
            Put(m8, r1);
            Put(m8 + 2, r0);
            Put(m8 + 4, 0);
            Put(m8 + 6, r2);
        } else {
            Put(m8, r2);
            Put(m8 + 2, r1);
            Put(m8 + 4, r0);
            Put(m8 + 6, r1);
        }
    }
}

void Get24Pairs(const char *m8, char *rom, bool pattern6392) {
    for (int g = 0; g < 24; ++g, rom += 6, m8 += 8) {
        if (pattern6392) {
            Put(rom, MirroredPair(m8 + 2));
            Put(rom + 2, MirroredPair(m8));
            Put(rom + 4, MirroredPair(m8 + 6));
        } else {
            Put(rom, MirroredPair(m8 + 4));
            Put(rom + 2, MirroredPair(m8 + 2));
            Put(rom + 4, MirroredPair(m8));
        }
    }
}

// 16x16 either way: the same swap and mirror undoes itself.
void Swap16Pairs(const char *from, char *to) {
    for (int g = 0; g < 16; ++g, from += 4, to += 4) {
        const int r0 = MirroredPair(from), r1 = MirroredPair(from + 2);
        Put(to, r1);
        Put(to + 2, r0);
    }
}

// Both slots of a code are 256 digits long; the codes of a row that share
// lo / 20h have their 8M slots one after another, and their CG slots too.
constexpr int kSlotDigits = 256;
constexpr int kRunCodes = 32;

#if VX_8M_X86
// The fast byte orders (SSSE3, where the processor has it) work on mirrored
// digits: each digit of either case becomes the upper-case digit of its four
// bits in reverse order, so the mirrored byte of a pair is the pair of its
// mirrored digits swapped; one byte shuffle then puts a whole vector of them
// in the other image's order. A glyph holding anything but hexadecimal
// digits goes pair by pair afterwards, over whatever the fast code wrote.
bool HaveSsse3() {
    static const bool yes = __builtin_cpu_supports("ssse3");
    return yes;
}

#define VX_SSSE3 __attribute__((target("ssse3")))
#define VX_SSSE3_INLINE __attribute__((target("ssse3"), always_inline)) inline

VX_SSSE3_INLINE __m128i Load16(const char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
VX_SSSE3_INLINE void Store16(char *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }
VX_SSSE3_INLINE bool NoneBad(__m128i bad) { return _mm_movemask_epi8(bad) == 0; }

// The mirrored digits of 16 characters; bad gets bit 7 set at the places
// that hold no hexadecimal digit.
VX_SSSE3_INLINE __m128i MirrorDigits16(__m128i c, __m128i &bad) {
    const __m128i mirrored = _mm_setr_epi8('0', '8', '4', 'C', '2', 'A', '6', 'E', '1', '9', '5', 'D', '3', 'B', '7', 'F');
    const __m128i d = _mm_sub_epi8(c, _mm_set1_epi8('0'));                                       // "0".."9" -> 0..9
    const __m128i l = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));  // letters -> 0..5
    // Bit 7 set where d is 10 or more and l 6 or more: no digit.
    bad = _mm_or_si128(bad, _mm_and_si128(_mm_adds_epu8(d, _mm_set1_epi8(0x76)), _mm_adds_epu8(l, _mm_set1_epi8(0x7A))));
    // A digit's l + 10 and a letter's d are both past 15: the smaller is the value.
    const __m128i v = _mm_min_epu8(d, _mm_add_epi8(l, _mm_set1_epi8(10)));
    return _mm_shuffle_epi8(mirrored, v);
}

// 144 ROM digits -> 192 8M digits, 12 digits (two groups) in per 16 out.
VX_SSSE3_INLINE void Make24Fast(const char *rom, char *m8, bool pattern6392, __m128i &bad) {
    // Group digits n0..n5 (r0, r1, r2); normal: r2 r1 r0 r1, 6392: r1 r0 00h r2.
    const __m128i order = pattern6392 ? _mm_setr_epi8(3, 2, 1, 0, -1, -1, 5, 4, 9, 8, 7, 6, -1, -1, 11, 10)
                                      : _mm_setr_epi8(5, 4, 3, 2, 1, 0, 3, 2, 11, 10, 9, 8, 7, 6, 9, 8);
    const __m128i zeros = pattern6392 ? _mm_setr_epi8(0, 0, 0, 0, '0', '0', 0, 0, 0, 0, 0, 0, '0', '0', 0, 0)
                                      : _mm_setzero_si128();
    for (int k = 0; k < 11; ++k)
        Store16(m8 + 16 * k, _mm_or_si128(_mm_shuffle_epi8(MirrorDigits16(Load16(rom + 12 * k), bad), order), zeros));
    // The last two groups are loaded from 4 digits earlier, so that nothing
    // past the glyph is read.
    const __m128i four = _mm_andnot_si128(_mm_cmplt_epi8(order, _mm_setzero_si128()), _mm_set1_epi8(4));
    Store16(m8 + 176,
            _mm_or_si128(_mm_shuffle_epi8(MirrorDigits16(Load16(rom + 128), bad), _mm_add_epi8(order, four)), zeros));
}

// 192 8M digits -> 144 ROM digits, 16 digits (two groups) in per 12 out.
VX_SSSE3_INLINE void Get24Fast(const char *m8, char *rom, bool pattern6392, __m128i &bad) {
    // Group digits n0..n7 (e0..e3); normal: e2 e1 e0, 6392: e1 e0 e3.
    const __m128i order = pattern6392 ? _mm_setr_epi8(3, 2, 1, 0, 7, 6, 11, 10, 9, 8, 15, 14, -1, -1, -1, -1)
                                      : _mm_setr_epi8(5, 4, 3, 2, 1, 0, 13, 12, 11, 10, 9, 8, -1, -1, -1, -1);
    // Each store's last 4 digits are written over by the next one.
    for (int k = 0; k < 11; ++k) Store16(rom + 12 * k, _mm_shuffle_epi8(MirrorDigits16(Load16(m8 + 16 * k), bad), order));
    // The last 12 digits end where bytes 72..95 of the slot begin.
    const __m128i v = _mm_shuffle_epi8(MirrorDigits16(Load16(m8 + 176), bad), order);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(rom + 132), v);
    const int tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
    std::memcpy(rom + 140, &tail, 4);
}

// 64 digits either way: each group's two pairs mirrored and swapped.
VX_SSSE3_INLINE void Swap16Fast(const char *from, char *to, __m128i &bad) {
    const __m128i order = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    for (int k = 0; k < 4; ++k) Store16(to + 16 * k, _mm_shuffle_epi8(MirrorDigits16(Load16(from + 16 * k), bad), order));
}

VX_SSSE3 bool Make24One(const char *rom, char *m8, bool pattern6392) {
    __m128i bad = _mm_setzero_si128();
    Make24Fast(rom, m8, pattern6392, bad);
    return NoneBad(bad);
}
VX_SSSE3 bool Get24One(const char *m8, char *rom, bool pattern6392) {
    __m128i bad = _mm_setzero_si128();
    Get24Fast(m8, rom, pattern6392, bad);
    return NoneBad(bad);
}
VX_SSSE3 bool Swap16One(const char *from, char *to) {
    __m128i bad = _mm_setzero_si128();
    Swap16Fast(from, to, bad);
    return NoneBad(bad);
}

VX_SSSE3 void SaveRunFast(const char *cg, char *m8, const Cg8MOptions &opt) {
    for (int i = 0; i < kRunCodes; ++i, cg += kSlotDigits, m8 += kSlotDigits) {
        __m128i bad = _mm_setzero_si128();
        Make24Fast(cg, m8, opt.pattern6392, bad);
        if (!opt.ignoreSmall) Swap16Fast(cg + 192, m8 + 192, bad);
        if (NoneBad(bad)) continue;
        Make24Pairs(cg, m8, opt.pattern6392);
        if (!opt.ignoreSmall) Swap16Pairs(cg + 192, m8 + 192);
    }
}

// The load, where the processor has AVX2: 32 digits at a time, each 16-digit
// lane as above.
bool HaveAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

#define VX_AVX2 __attribute__((target("avx2")))
#define VX_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

VX_AVX2_INLINE __m256i Twice(__m128i v) { return _mm256_broadcastsi128_si256(v); }
VX_AVX2_INLINE __m256i Load32(const char *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }
VX_AVX2_INLINE void Store16Of(char *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }

VX_AVX2_INLINE __m256i MirrorDigits32(__m256i c, __m256i &bad) {
    const __m256i mirrored =
        Twice(_mm_setr_epi8('0', '8', '4', 'C', '2', 'A', '6', 'E', '1', '9', '5', 'D', '3', 'B', '7', 'F'));
    const __m256i d = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
    const __m256i l = _mm256_sub_epi8(_mm256_or_si256(c, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
    bad = _mm256_or_si256(
        bad, _mm256_and_si256(_mm256_adds_epu8(d, _mm256_set1_epi8(0x76)), _mm256_adds_epu8(l, _mm256_set1_epi8(0x7A))));
    return _mm256_shuffle_epi8(mirrored, _mm256_min_epu8(d, _mm256_add_epi8(l, _mm256_set1_epi8(10))));
}

VX_AVX2 void LoadRunAvx2(const char *m8, char *cg, const Cg8MOptions &opt) {
    const __m256i order24 =
        Twice(opt.pattern6392 ? _mm_setr_epi8(3, 2, 1, 0, 7, 6, 11, 10, 9, 8, 15, 14, -1, -1, -1, -1)
                              : _mm_setr_epi8(5, 4, 3, 2, 1, 0, 13, 12, 11, 10, 9, 8, -1, -1, -1, -1));
    const __m256i order16 = Twice(_mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
    for (int i = 0; i < kRunCodes; ++i, m8 += kSlotDigits, cg += kSlotDigits) {
        __m256i bad = _mm256_setzero_si256();
        if (!opt.onlyFontB) {
            // 32 digits (four groups) in, 24 out as two lanes of 12; each
            // store's last 4 digits are written over by the next one.
            for (int k = 0; k < 6; ++k) {
                const __m256i v = _mm256_shuffle_epi8(MirrorDigits32(Load32(m8 + 32 * k), bad), order24);
                Store16Of(cg + 24 * k, _mm256_castsi256_si128(v));
                const __m128i high = _mm256_extracti128_si256(v, 1);
                if (k < 5) {
                    Store16Of(cg + 24 * k + 12, high);
                } else {
                    // The last 12 digits end where bytes 72..95 of the slot begin.
                    _mm_storel_epi64(reinterpret_cast<__m128i *>(cg + 132), high);
                    const int tail = _mm_cvtsi128_si32(_mm_srli_si128(high, 8));
                    std::memcpy(cg + 140, &tail, 4);
                }
            }
        }
        if (!opt.ignoreSmall)
            for (int k = 0; k < 2; ++k)
                _mm256_storeu_si256(reinterpret_cast<__m256i *>(cg + 192 + 32 * k),
                                    _mm256_shuffle_epi8(MirrorDigits32(Load32(m8 + 192 + 32 * k), bad), order16));
        if (_mm256_movemask_epi8(bad) == 0) continue;
        if (!opt.onlyFontB) Get24Pairs(m8, cg, opt.pattern6392);
        if (!opt.ignoreSmall) Swap16Pairs(m8 + 192, cg + 192);
    }
}
#endif

// The 32 codes from (hi, lo) on, CG area into the 8M image and back.
void SaveRun(const char *cg, char *m8, const Cg8MOptions &opt) {
#if VX_8M_X86
    if (HaveSsse3()) return SaveRunFast(cg, m8, opt);
#endif
    for (int i = 0; i < kRunCodes; ++i, cg += kSlotDigits, m8 += kSlotDigits) {
        Make24Pairs(cg, m8, opt.pattern6392);
        if (!opt.ignoreSmall) Swap16Pairs(cg + 192, m8 + 192);
    }
}

void LoadRun(const char *m8, char *cg, const Cg8MOptions &opt) {
#if VX_8M_X86
    if (HaveAvx2()) return LoadRunAvx2(m8, cg, opt);
#endif
    // Glyph by glyph, 16 digits at a time where the processor has SSSE3.
    for (int i = 0; i < kRunCodes; ++i, m8 += kSlotDigits, cg += kSlotDigits) {
        if (!opt.onlyFontB) Get8MCG24(m8, cg, opt.pattern6392);
        if (!opt.ignoreSmall) Get8MCG16(m8 + 192, cg + 192);
    }
}

// The rows that take part, in the order the conversions walk them.
template <typename F>
void ForEachRow(F f) {
    for (int hi = 0x21; hi <= 0x28; ++hi) f(hi);
    for (int hi = 0x30; hi <= 0x77; ++hi) f(hi);
}

inline bool IsBlank(char c) { return c == ' '; }

}  // namespace

bool CodeIn8M(int hi, int lo) {
    return ((hi >= 0x21 && hi <= 0x28) || (hi >= 0x30 && hi <= 0x77)) && lo >= 0x20 && lo <= 0x7F;
}

std::uint32_t Cg8MSlotAddress(int hi, int lo) {
    if (hi >= 0x30 && hi <= 0x6F) return std::uint32_t(hi - 0x30) * 0x4000 + std::uint32_t(lo) * 0x80;
    const std::uint32_t packed =
        std::uint32_t(lo >> 5) * 0x20000 + std::uint32_t(hi & 7) * 0x4000 + std::uint32_t(lo & 0x1F) * 0x80;
    return hi >= 0x70 ? 0x80000 + packed : packed;
}

void Make8MCG24(const char *rom, char *m8, bool pattern6392) {
#if VX_8M_X86
    if (HaveSsse3() && Make24One(rom, m8, pattern6392)) return;
#endif
    Make24Pairs(rom, m8, pattern6392);
}

void Get8MCG24(const char *m8, char *rom, bool pattern6392) {
#if VX_8M_X86
    if (HaveSsse3() && Get24One(m8, rom, pattern6392)) return;
#endif
    Get24Pairs(m8, rom, pattern6392);
}

void Make8MCG16(const char *rom, char *m8) {
#if VX_8M_X86
    if (HaveSsse3() && Swap16One(rom, m8)) return;
#endif
    Swap16Pairs(rom, m8);
}

void Get8MCG16(const char *m8, char *rom) {
    // The same swap and mirror undoes itself.
    Make8MCG16(m8, rom);
}

void CGToRom8M(const RomImage &img, Rom8M &m8, const Cg8MOptions &opt, const CGProgressFn &progress) {
    int value = 0;
    ForEachRow([&](int hi) {
        value += 80;
        if (progress) progress(value);
        for (int lo = 0x20; lo <= 0x7F; lo += kRunCodes)
            SaveRun(CG24Digits(img, hi, lo), m8.at(Cg8MSlotAddress(hi, lo)), opt);
    });
}

void Load8MToCG(const Rom8M &m8, RomImage &img, const Cg8MOptions &opt, const CGProgressFn &progress) {
    int value = 4700;
    ForEachRow([&](int hi) {
        value += 90;
        if (progress) progress(value);
        for (int lo = 0x20; lo <= 0x7F; lo += kRunCodes)
            LoadRun(m8.at(Cg8MSlotAddress(hi, lo)), CG24Digits(img, hi, lo), opt);
    });
}

QByteArray Build8MHex(const Rom8M &m8, const CGProgressFn &progress) {
    // Room for the longest text: every block an S2 record of 32 bytes (78
    // characters with CR LF) and the two trailers. The records are written
    // straight into it and the text cut to its length at the end.
    static constexpr char kTrailers[] = "S804000000FB\r\nS9030000FC\r\n";
    QByteArray out(qsizetype(k8MBytes / 32) * 78 + qsizetype(sizeof kTrailers), Qt::Uninitialized);
    char *o = out.data();
    for (int bank = 0; bank < k8MBanks; ++bank) {
        for (int ln = 0; ln < 256; ++ln) {
            if (progress) progress(8000 + 256 * bank + ln);
            const char *p = m8.line(bank, ln);
            for (int k = 0; k < 8; ++k) {
                const int len = FormatSRecord(o, p + 64 * k, 64, RomAddress{bank, ln, 32 * k});
                if (len) {
                    o += len;
                    *o++ = '\r';
                    *o++ = '\n';
                }
            }
        }
    }
    std::memcpy(o, kTrailers, sizeof kTrailers - 1);
    o += sizeof kTrailers - 1;
    out.truncate(qsizetype(o - out.constData()));
    return out;
}

namespace {

// Stores data digits for `bytes` bytes from address addr, running on from
// 0FFFFFh to 000000h.
void Store8M(Rom8M &m8, std::uint32_t addr, const char *d, std::size_t bytes) {
    // The usual record of 32 bytes inside the image: one fixed-size copy.
    if (bytes == 32 && addr <= k8MBytes - 32) {
        std::memcpy(m8.at(addr), d, 64);
        return;
    }
    while (bytes > 0) {
        const std::size_t c = std::min<std::size_t>(bytes, k8MBytes - addr);
        std::memcpy(m8.at(addr), d, c * 2);
        d += c * 2;
        bytes -= c;
        addr = (addr + std::uint32_t(c)) % k8MBytes;
    }
}

// A data record (type "S1", "S2" or "S3") whose characters after the type
// are all hexadecimal digits, without blanks around it: its data stored,
// false when its length or its address refuses the file.
inline bool StoreDataRecord(const char *l, std::size_t n, Rom8M &m8) {
    auto field = [&](std::size_t at) { return std::uint32_t(HexDigitValue(l[at]) << 4 | HexDigitValue(l[at + 1])); };
    std::size_t dataAt;
    std::uint32_t addr;
    if (l[1] == '1') {
        if (n <= 11) return false;
        addr = field(4) << 8 | field(6);
        dataAt = 8;
    } else if (l[1] == '2') {
        if (n <= 13 || field(4) > 0x0F) return false;
        addr = field(4) << 16 | field(6) << 8 | field(8);
        dataAt = 10;
    } else {
        // The length first: a short record has no characters 5 and 6.
        if (n <= 15 || l[4] != '0' || l[5] != '0' || field(6) > 0x0F) return false;
        addr = field(6) << 16 | field(8) << 8 | field(10);
        dataAt = 12;
    }
    // The data run to the checksum's two characters; a last odd digit is dropped.
    Store8M(m8, addr, l + dataAt, (n - 2 - dataAt) / 2);
    return true;
}

}  // namespace

// Any line by the record table.
bool Read8MHexLine(std::string_view line, Rom8M &m8) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.empty()) return true;
    if (line.size() < 2 || line[0] != 'S') return false;
    const char type = line[1];
    if (type == '0' || type == '7' || type == '8' || type == '9') return true;
    if (type != '1' && type != '2' && type != '3') return false;
    // Every field after the type must be digits before any is used.
    if (!AllHexDigits(line.data() + 2, line.size() - 2)) return false;
    return StoreDataRecord(line.data(), line.size(), m8);
}

namespace {

// The bar's value for the characters read: int(4500 x read / total) as a
// double, worked out again only once read nears the next value, and given
// to the caller each time it changes and every 64th line.
class ReadProgress {
public:
    ReadProgress(const CGProgressFn &fn, qint64 fileLength)
        : fn_(fn), totalChars_(fileLength + 100), total_(double(fileLength) + 100.0) {}
    void line(std::size_t len) {
        // read stays a whole number of characters, capped at the total.
        if (len < 200) read_ = std::min(totalChars_, read_ + qint64(len));
        if (!fn_) return;
        bool changed = false;
        if (read_ >= recheckAt_) {
            const int v = int(4500.0 * double(read_) / total_);
            changed = v != shown_;
            shown_ = v;
            // Below one character short of the next value's exact threshold
            // the quotient cannot reach it: its rounding error is far below
            // the 4500 / total that one character adds. Too large or odd a
            // total is worked out on every line.
            recheckAt_ = totalChars_ > 0 && totalChars_ < (qint64(1) << 40)
                             ? qint64(double(shown_ + 1) * total_ / 4500.0) - 1
                             : std::numeric_limits<qint64>::min();
        }
        if (changed || (++lines_ & 63) == 0) fn_(shown_);
    }

private:
    const CGProgressFn &fn_;
    const qint64 totalChars_;
    const double total_;
    qint64 read_ = 0;
    qint64 recheckAt_ = std::numeric_limits<qint64>::min();
    int shown_ = -1;
    std::uint32_t lines_ = 0;
};

}  // namespace

bool Read8MHex(std::string_view text, Rom8M &m8, qint64 fileLength, const CGProgressFn &progress) {
    ReadProgress bar(progress, fileLength);
    const char *s = text.data();
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        // One pass over a data record finds its end and checks its digits;
        // any other line (a blank, a stray character, another type) is
        // checked whole by the per-line code.
        bool digitsChecked;
        const std::size_t e = ScanSRecordLine(s, pos, n, '3', digitsChecked);
        const std::string_view line(s + pos, e - pos);
        pos = NextSRecordLine(s, e, n);
        bar.line(line.size());
        if (!(digitsChecked ? StoreDataRecord(line.data(), line.size(), m8) : Read8MHexLine(line, m8))) return false;
    }
    return true;
}

bool Read8MHexFile(const QString &path, Rom8M &m8, const CGProgressFn &progress) {
    QByteArray bytes;
    qint64 length = 0;
    if (!ReadRegularFile(path, kMaxCGFileBytes, bytes, &length) || length < k8MMinFileBytes) return false;
    return Read8MHex(std::string_view(bytes.constData(), std::size_t(bytes.size())), m8, length, progress);
}

bool Write8MHexFile(const QString &path, const Rom8M &m8, const CGProgressFn &progress) {
    return WriteWholeFile(path, Build8MHex(m8, progress));
}

}  // namespace vx
