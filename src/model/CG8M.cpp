#include "model/CG8M.h"

#include "model/CGArea.h"
#include "model/CGFileIO.h"
#include "model/Hex.h"
#include "model/SRecord.h"
#include "model/WholeFile.h"

#include <algorithm>
#include <cstring>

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

void Get8MCG24(const char *m8, char *rom, bool pattern6392) {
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

void Make8MCG16(const char *rom, char *m8) {
    for (int g = 0; g < 16; ++g, rom += 4, m8 += 4) {
        const int r0 = MirroredPair(rom), r1 = MirroredPair(rom + 2);
        Put(m8, r1);
        Put(m8 + 2, r0);
    }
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
        for (int lo = 0x20; lo <= 0x7F; ++lo) {
            const std::uint32_t a = Cg8MSlotAddress(hi, lo);
            Make8MCG24(CG24Digits(img, hi, lo), m8.at(a), opt.pattern6392);
            if (!opt.ignoreSmall) Make8MCG16(CG16Digits(img, hi, lo), m8.at(a + 96));
        }
    });
}

void Load8MToCG(const Rom8M &m8, RomImage &img, const Cg8MOptions &opt, const CGProgressFn &progress) {
    int value = 4700;
    ForEachRow([&](int hi) {
        value += 90;
        if (progress) progress(value);
        for (int lo = 0x20; lo <= 0x7F; ++lo) {
            const std::uint32_t a = Cg8MSlotAddress(hi, lo);
            if (!opt.onlyFontB) Get8MCG24(m8.at(a), CG24Digits(img, hi, lo), opt.pattern6392);
            if (!opt.ignoreSmall) Get8MCG16(m8.at(a + 96), CG16Digits(img, hi, lo));
        }
    });
}

QByteArray Build8MHex(const Rom8M &m8, const CGProgressFn &progress) {
    QByteArray out;
    out.reserve(qsizetype(k8MBytes / 32) * 80 + 32);
    for (int bank = 0; bank < k8MBanks; ++bank) {
        for (int ln = 0; ln < 256; ++ln) {
            if (progress) progress(8000 + 256 * bank + ln);
            const char *p = m8.line(bank, ln);
            for (int k = 0; k < 8; ++k)
                if (AppendSRecord(out, p + 64 * k, 64, RomAddress{bank, ln, 32 * k})) out.append("\r\n");
        }
    }
    out.append("S804000000FB\r\nS9030000FC\r\n");
    return out;
}

bool Read8MHex(std::string_view text, Rom8M &m8, qint64 fileLength, const CGProgressFn &progress) {
    const double total = double(fileLength) + 100.0;
    double read = 0;
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (line.size() < 200) read = std::min(total, read + double(line.size()));
        if (progress) progress(int(4500.0 * read / total));
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.size() < 2 || line[0] != 'S') return false;
        const char type = line[1];
        if (type == '0' || type == '7' || type == '8' || type == '9') continue;
        if (type != '1' && type != '2' && type != '3') return false;
        const std::size_t n = line.size();
        // Every field after the type must be digits before any is used.
        if (!AllHexDigits(line.data() + 2, n - 2)) return false;
        auto field = [&](std::size_t at) { return HexPairValue(line[at], line[at + 1]); };
        std::size_t dataAt;
        std::uint32_t addr;
        if (type == '1') {
            if (n <= 11) return false;
            addr = std::uint32_t(field(4)) << 8 | std::uint32_t(field(6));
            dataAt = 8;
        } else if (type == '2') {
            if (n <= 13 || field(4) > 0x0F) return false;
            addr = std::uint32_t(field(4)) << 16 | std::uint32_t(field(6)) << 8 | std::uint32_t(field(8));
            dataAt = 10;
        } else {
            // The length first: a short record has no characters 5 and 6.
            if (n <= 15 || line[4] != '0' || line[5] != '0' || field(6) > 0x0F) return false;
            addr = std::uint32_t(field(6)) << 16 | std::uint32_t(field(8)) << 8 | std::uint32_t(field(10));
            dataAt = 12;
        }
        // The data run to the checksum's two characters; a last odd digit is dropped.
        std::size_t bytes = (n - 2 - dataAt) / 2;
        const char *d = line.data() + dataAt;
        while (bytes > 0) {
            const std::size_t c = std::min<std::size_t>(bytes, k8MBytes - addr);
            std::memcpy(m8.at(addr), d, c * 2);
            d += c * 2;
            bytes -= c;
            addr = (addr + std::uint32_t(c)) % k8MBytes;
        }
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
