#include "model/CG8M.h"

#include "model/CGArea.h"
#include "model/CGFileIO.h"
#include "model/Hex.h"
#include "model/HexKernels.h"
#include "model/SRecord.h"
#include "model/SRecordWriters.h"
#include "model/SRecordScan.h"
#include "model/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vx {

namespace {

// Both slots of a code are 256 digits long, its 16x16 glyph 192 digits into
// either; the codes of a row that share lo / 20h have their 8M slots one
// after another, and their CG slots too.
constexpr int kSlotDigits = 256;
constexpr int kSmallAt = 192;
constexpr int kRunCodes = 32;

const MirrorOrder &SaveOrder24(bool pattern6392) { return pattern6392 ? kCG24To8M6392 : kCG24To8M; }
const MirrorOrder &LoadOrder24(bool pattern6392) { return pattern6392 ? k8MToCG24_6392 : k8MToCG24; }

// The 32 codes from (hi, lo) on, CG area into the 8M image and back: the
// 24x24 glyph always saved, loaded unless Only Font-B; the 16x16 glyph unless
// Ignore Small font.
void SaveRun(const char *cg, char *m8, const Cg8MOptions &opt) {
    ReorderMirroredRun(SaveOrder24(opt.pattern6392), opt.ignoreSmall ? kNoGlyph : kSwap16, kSmallAt, cg, m8,
                       kRunCodes, kSlotDigits);
}

void LoadRun(const char *m8, char *cg, const Cg8MOptions &opt) {
    ReorderMirroredRun(opt.onlyFontB ? kNoGlyph : LoadOrder24(opt.pattern6392), opt.ignoreSmall ? kNoGlyph : kSwap16,
                       kSmallAt, m8, cg, kRunCodes, kSlotDigits);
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

void Make8MCG24(const char *rom, char *m8, bool pattern6392) { ReorderMirrored(SaveOrder24(pattern6392), rom, m8); }

void Get8MCG24(const char *m8, char *rom, bool pattern6392) { ReorderMirrored(LoadOrder24(pattern6392), m8, rom); }

void Make8MCG16(const char *rom, char *m8) { ReorderMirrored(kSwap16, rom, m8); }

// The same swap and mirror undoes itself.
void Get8MCG16(const char *m8, char *rom) { ReorderMirrored(kSwap16, m8, rom); }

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

WriteResult Write8MHexFile(const QString &path, const Rom8M &m8, const CGProgressFn &progress) {
    return WriteWholeFile(path, Build8MHex(m8, progress));
}

}  // namespace vx
