/*
 * Turns the ROM image's digit text and its control rows into values and captions. It derives ROM
 * size details from a size code, converts between six-digit address text, digit arrays and linear
 * addresses, and steps addresses with wrap-around. It also reads image bytes for previews and text
 * locators, runs a case-blind hex search, and trims registered rows. The image holds two hex
 * digits per byte, so byte a starts at digit 2a. StepAddress wraps every address into the ROM size
 * and is shared by locators and search.
 */
#include "model/MakeRomData.h"

#include "model/Hex.h"
#include "model/RomSet.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {

// The decimal value of two characters; a character that is no digit reads 0.
int decimalPair(const QString &s, int i) {
    int v = 0;
    for (int k = i; k < i + 2; ++k) {
        // Positions past the end read as '0', so "7" at i = 0 gives 70, not 7.
        const QChar c = k < s.size() ? s[k] : QChar('0');
        v = 10 * v + (c.isDigit() ? c.digitValue() : 0);
    }
    return v;
}

}  // namespace

// ---- ROM size -------------------------------------------------------------

int RomSizeCodeOf(const QString &flagsRow) {
    const int d = DecodeFlagsRow(flagsRow).sizeDigit;
    // A size digit outside 0..8, negative included, falls back to code 0.
    return d >= 0 && d <= 8 ? d : 0;
}

RomSizeInfo RomSizeOf(int code) {
    code = std::clamp(code, 0, 8);
    RomSizeInfo r;
    r.caption = RomSizeCaption(code);
    r.maxPage = RomSizeLastPage(code);
    r.range = QStringLiteral("0h => ") + AddressText(r.bytes() - 1) + QStringLiteral("h");
    // Digit 3 is the top one up to 512K, digit 4 up to 8M, digit 5 for 16M.
    r.shownDigits = code <= 3 ? 4 : code <= 7 ? 5 : 6;
    // The largest value of the top shown digit: code 2 gives (2 << 2) - 1 = 7, code 5 gives (2 <<
    // 1) - 1 = 3, and code 8 gives 1.
    r.topMax = code <= 3 ? (2 << code) - 1 : code <= 7 ? (2 << (code - 4)) - 1 : 1;
    return r;
}

// ---- addresses ------------------------------------------------------------

std::uint32_t DigitsToLinear(const AddrDigits &d) {
    std::uint32_t a = 0;
    // d[0] is the lowest digit, and each entry is masked to four bits: {1, 2, 0, 0, 0, 0} gives
    // 21h.
    for (int k = 5; k >= 0; --k) a = a * 16 + std::uint32_t(d[k] & 0xF);
    return a;
}

AddrDigits LinearToDigits(std::uint32_t a) {
    AddrDigits d{};
    for (int k = 0; k < 6; ++k) d[k] = int((a >> (4 * k)) & 0xF);
    return d;
}

std::uint32_t StepAddress(std::uint32_t a, std::int64_t delta, std::uint32_t romBytes) {
    // A zero size would make the modulo divide by zero, so it returns 0.
    if (romBytes == 0) return 0;
    const std::int64_t size = romBytes;
    std::int64_t r = (std::int64_t(a) + delta) % size;
    // C++ % keeps the sign of the dividend, so a negative step is moved back into range: a = 0,
    // delta = -1, size 100000h gives FFFFFh.
    if (r < 0) r += size;
    return std::uint32_t(r);
}

std::uint32_t AddressOfText(const QString &six) {
    std::uint32_t a = 0;
    // Missing characters and non-digits count as 0 in their place, so "12" reads as 120000h, not
    // 12h.
    for (int i = 0; i < 6; ++i) a = a * 16 + std::uint32_t(std::max(i < six.size() ? HexDigitValue(int(six[i].unicode())) : 0, 0));
    return a;
}

QString AddressText(std::uint32_t a) {
    QString s(6, '0');
    // Only the low 24 bits appear; higher bits are dropped.
    for (int i = 0; i < 6; ++i) s[5 - i] = QChar(kHexUpper[(a >> (4 * i)) & 0xF]);
    return s;
}

QString HexDigitText(int v) { return QString(QChar(kHexUpper[v & 0xF])); }

int SignedOffset(int raw) {
    raw &= 0xFFF;
    // The 12-bit field is two's complement except that 800h stays +2048: 801h gives -2047 and FFFh
    // gives -1.
    return raw <= 2048 ? raw : raw - 4096;
}

QString OffsetCaption(int offset) {
    const int mag = std::abs(offset);
    // The magnitude is padded to three upper-case hex digits, so -20 shows as "-014h".
    return (offset < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1").arg(mag, 3, 16, QChar('0')).toUpper() + QStringLiteral("h");
}

QString OffsetCountText(int offset) {
    return (offset < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(offset)) +
           QStringLiteral(" bytes");
}

// ---- glyph preview --------------------------------------------------------

PreviewGeom PreviewGeometry(const QString &geometryRow, int f) {
    // Padding with 32 zeros makes every field exist; f & 3 picks one of four eight-character
    // fields, so f = 5 reads characters 8..15 as four decimal pairs.
    const QString g = (geometryRow + QString(32, '0')).mid(8 * (f & 3), 8);
    return {decimalPair(g, 0), decimalPair(g, 2), decimalPair(g, 4), decimalPair(g, 6)};
}

QByteArray ImageBytes(const RomImage &img, std::uint32_t a, int n) {
    if (n <= 0 || a >= kImageBytes) return {};
    // Reads stop at the image end, so fewer than n bytes may come back.
    const int count = int(std::min<std::uint32_t>(std::uint32_t(n), kImageBytes - a));
    QByteArray out(count, '\0');
    const char *d = img.data() + std::size_t(a) * 2;
    for (int i = 0; i < count; ++i)
        out[i] = char(HexPairValue(d[2 * i], d[2 * i + 1]));
    return out;
}

// ---- text locators --------------------------------------------------------

LocatorView LocatorBytes(const RomImage &img, std::uint32_t a, int n) {
    LocatorView v;
    const QByteArray b = ImageBytes(img, a, n);
    for (char ch : b) {
        const int c = static_cast<unsigned char>(ch);
        // Bytes outside printable ASCII show as '.', and each byte adds three characters to hex,
        // its trailing space included.
        v.text += c >= 32 && c <= 126 ? QChar(char16_t(c)) : QChar('.');
        v.hex += QChar(kHexUpper[c >> 4]);
        v.hex += QChar(kHexUpper[c & 0xF]);
        v.hex += QChar(' ');
    }
    return v;
}

LocatorRow ParseLocatorRow(const QString &row) {
    // An empty row reads as all zeros, which marks no location.
    const QString r = row.isEmpty() ? QStringLiteral("00000000") : row;
    LocatorRow l;
    l.address = AddressOfText(r.left(6));
    // The length is the row's last two decimal digits, capped at 20.
    l.length = std::min(decimalPair(r.right(2), 0), 20);
    l.located = r != QLatin1String("00000000");
    return l;
}

QString LocatorRowOfControls(const QString &row, std::uint32_t romBytes) {
    const LocatorRow l = ParseLocatorRow(row);
    if (!l.located) return {};
    // length + 100 keeps two digits, so 5 is written as "05".
    return AddressText(StepAddress(l.address, 0, romBytes)) + QString::number(l.length + 100).right(2);
}

// ---- hex search -----------------------------------------------------------

QString SearchPattern(const QString &typed) { return typed.toUpper().trimmed(); }

std::optional<std::uint32_t> HexSearch(const RomImage &img, const QString &pattern, std::uint32_t start,
                                       std::uint32_t romBytes) {
    const int n = int(pattern.size() / 2);
    if (n == 0 || pattern.size() % 2 != 0) return std::nullopt;
    for (QChar c : pattern)
        if (HexDigitValue(int(c.unicode())) < 0) return std::nullopt;
    romBytes = std::min(romBytes, kImageBytes);
    // The n bytes must fit below the ROM end; a start past the last fit finds nothing.
    if (std::uint32_t(n) > romBytes || start > romBytes - std::uint32_t(n)) return std::nullopt;
    // Each byte as its two digits folded to lower case (digits are unchanged
    // by the fold), so stored digits of either case match.
    std::vector<std::uint16_t> want(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The pattern is folded to lower case and stored in memory order, so it compares directly
        // with two image characters read as one 16-bit word.
        const char hi = char(pattern[2 * i].toLower().unicode()), lo = char(pattern[2 * i + 1].toLower().unicode());
        const char pair[2] = {hi, lo};
        std::memcpy(&want[std::size_t(i)], pair, 2);
    }
    const char *d = img.data();
    const std::uint32_t last = romBytes - std::uint32_t(n);
    const std::uint16_t first = want[0];
    // The scan runs forward only and does not wrap, returning the first match at or after start.
    for (std::uint32_t p = start; p <= last; ++p) {
        std::uint16_t w;
        std::memcpy(&w, d + 2 * std::size_t(p), 2);
        // Or-ing 20h into both characters lowers A..F and leaves 0..9 unchanged.
        if (std::uint16_t(w | 0x2020) != first) continue;
        int i = 1;
        for (; i < n; ++i) {
            std::memcpy(&w, d + 2 * (std::size_t(p) + i), 2);
            if (std::uint16_t(w | 0x2020) != want[std::size_t(i)]) break;
        }
        if (i == n) return p;
    }
    return std::nullopt;
}

std::uint32_t SearchStart(bool fromTop, std::uint32_t lastHit, std::uint32_t romBytes) {
    if (fromTop) return 0;
    // The search resumes one byte past the last hit, wrapping to 0 at the ROM end.
    return StepAddress(lastHit, 1, romBytes);
}

// ---- registration ---------------------------------------------------------

QString SetNumberText(int n) { return QString::number(n + 100).right(2); }

namespace {
QString trimGroups(QString row, int group) {
    while (!row.isEmpty()) {
        const QString tail = row.right(group);
        // Only whole trailing groups made entirely of '0' are chopped: "ABC000000000" with groups
        // of six becomes "ABC000".
        if (tail.count(QChar('0')) != tail.size()) break;
        row.chop(tail.size());
    }
    return row;
}
}  // namespace

QString TrimCodePageRow(const QString &row) { return trimGroups(row, 6); }
QString TrimIntlCharRow(const QString &row) { return trimGroups(row, 72); }
QString TrimGeometryRow(const QString &row) { return trimGroups(row, 8); }

QString RegisteredRowText(int row, const QString &text) {
    // The base row itself is excluded; the rows above it, up to the maximum count, are trimmed.
    if (row > CodePageRowBase && row <= CodePageRowBase + kMaxCodePages) return TrimCodePageRow(text);
    if (row > IntlCharRowBase && row <= IntlCharRowBase + kMaxIntlSets) return TrimIntlCharRow(text);
    if (row == GeometryRow) return TrimGeometryRow(text);
    return text;
}

}  // namespace vx
