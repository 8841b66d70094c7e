#include "model/SRecord.h"

#include "model/PathBytes.h"
#include "model/Hex.h"
#include "model/HexKernels.h"
#include "model/SRecordScan.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

namespace vx {

namespace {

constexpr qint64 kProgressEveryMs = 20;
// The file is read this much at a time; a dense 2 MiB image is about 6 MiB
// of text, so the text is never held whole.
constexpr qint64 kReadPiece = 256 * 1024;

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline int hexv(char c) { return HexDigitValue(c); }

// Copies data digits for `bytes` bytes to the image at a linear address.
// wrap: data running past the end continue at the start; otherwise they stop.
std::int64_t storeDigits(char *image, std::uint32_t linear, const char *data, std::size_t bytes, bool wrap) {
    // The usual record of 16 bytes inside the image: one fixed-size copy.
    if (bytes == 16 && linear <= kImageBytes - 16) {
        std::memcpy(image + std::size_t(linear) * 2, data, 32);
        return 16;
    }
    std::int64_t stored = 0;
    while (bytes > 0) {
        const std::size_t room = kImageBytes - linear;
        const std::size_t n = std::min(bytes, room);
        std::memcpy(image + std::size_t(linear) * 2, data, n * 2);
        stored += std::int64_t(n);
        bytes -= n;
        data += n * 2;
        if (!wrap) break;
        linear = 0;
    }
    return stored;
}

}  // namespace

SRecordReader::SRecordReader(RomImage &img, const ProgressFn &progress, std::int64_t fileLength)
    : img_(img), progress_(progress), denom_(double(std::max<std::int64_t>(fileLength, 0)) + 1000.0) {
    if (progress_) {
        clock_.start();
        progress_(int(std::min(100.0, 100.0 * double(pos1_) / denom_)));
    }
}

SRecordReader::LineOutcome SRecordReader::takeLine(const char *line, std::size_t len, bool digitsChecked) {
    while (len > 0 && isBlank(line[0])) { ++line; --len; }
    while (len > 0 && isBlank(line[len - 1])) --len;
    if (len == 0) return LineOutcome::Next;  // counts as an S9 record
    if ((len & 1) || len < 8 || (line[0] != 'S' && line[0] != 's')) return LineOutcome::Stop;
    const char kind = line[1];
    if (kind == '0' || kind == '8' || kind == '9') return LineOutcome::Next;
    char *image = img_.data();
    if (kind == '1') {
        if (len == 8) return LineOutcome::Fail;
        if (!digitsChecked && !AllHexDigits(line + 4, 4)) return LineOutcome::Stop;
        const std::size_t dataChars = len - 10;
        if (!digitsChecked && !AllHexDigits(line + 8, dataChars)) return LineOutcome::Stop;
        const std::uint32_t linear =
            std::uint32_t(hexv(line[4]) << 12 | hexv(line[5]) << 8 | hexv(line[6]) << 4 | hexv(line[7]));
        r_.bytesStored += storeDigits(image, linear, line + 8, dataChars / 2, false);
        return LineOutcome::Next;
    }
    if (kind == '2') {
        if (len == 8 || len == 10) return LineOutcome::Fail;
        if (!digitsChecked && !AllHexDigits(line + 4, 6)) return LineOutcome::Stop;
        const int bank = hexv(line[4]) << 4 | hexv(line[5]);
        const std::size_t dataChars = len - 12;
        if (dataChars > 0 && bank >= kBanks) return LineOutcome::Fail;
        if (!digitsChecked && !AllHexDigits(line + 10, dataChars)) return LineOutcome::Stop;
        const std::uint32_t linear =
            std::uint32_t(bank) << 16 |
            std::uint32_t(hexv(line[6]) << 12 | hexv(line[7]) << 8 | hexv(line[8]) << 4 | hexv(line[9]));
        r_.bytesStored += storeDigits(image, linear, line + 10, dataChars / 2, true);
        return LineOutcome::Next;
    }
    return LineOutcome::Stop;
}

std::size_t SRecordReader::feed(std::string_view text, bool last) {
    const char *s = text.data();
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n && !finished_) {
        // Progress at most every ~20 ms; the clock is looked at every 64 lines.
        if (progress_ && (r_.linesRead & 63) == 63 && clock_.elapsed() - lastReport_ >= kProgressEveryMs) {
            lastReport_ = clock_.elapsed();
            progress_(int(std::min(100.0, 100.0 * double(pos1_) / denom_)));
        }
        // One pass over a data record finds its end and checks its digits; any
        // other line (or one with a blank or a stray character) is looked at
        // by the plain per-line code.
        bool digitsChecked;
        const std::size_t e = ScanSRecordLine(s, pos, n, '2', digitsChecked);
        // A line whose end is not here yet (a CR may be followed by its LF)
        // waits for the next piece.
        if (!last && (e == n || (s[e] == '\r' && e + 1 == n))) break;

        const char *line = s + pos;
        const std::size_t len = e - pos;
        pos1_ += std::int64_t(len) + 2;
        pos = NextSRecordLine(s, e, n);
        ++r_.linesRead;
        // An S2 record of whole bytes with data, already checked: stored
        // here without the per-line code's trimming and checks.
        if (digitsChecked && line[1] == '2' && !(len & 1) && len > 12) {
            const int bank = hexv(line[4]) << 4 | hexv(line[5]);
            if (bank < kBanks) {
                const std::uint32_t linear =
                    std::uint32_t(bank) << 16 |
                    std::uint32_t(hexv(line[6]) << 12 | hexv(line[7]) << 8 | hexv(line[8]) << 4 | hexv(line[9]));
                r_.bytesStored += storeDigits(img_.data(), linear, line + 10, (len - 12) / 2, true);
                continue;
            }
        }
        switch (takeLine(line, len, digitsChecked)) {
        case LineOutcome::Next: break;
        case LineOutcome::Stop:
            r_.stopLine = r_.linesRead;
            finished_ = true;
            break;
        case LineOutcome::Fail:
            r_.outcome = SRecordOutcome::Failed;
            r_.failLine = r_.linesRead;
            finished_ = true;
            break;
        }
    }
    if (last) finished_ = true;
    return finished_ ? n : pos;
}

SRecordReadResult ReadSRecordText(std::string_view text, RomImage &img, const ProgressFn &progress,
                                  std::int64_t fileLength) {
    SRecordReader reader(img, progress, fileLength < 0 ? std::int64_t(text.size()) : fileLength);
    reader.feed(text, true);
    return reader.result();
}

SRecordReadResult ReadSRecordFile(const QString &path, RomImage &img, const ProgressFn &progress) {
    SRecordReadResult failed;
    failed.outcome = SRecordOutcome::Failed;
    // Only a plain file: a folder, a device or a pipe could never be read to
    // its end. Read in pieces rather than mapped: a mapped file that another
    // program shortens while the events run during the read would kill the
    // process.
    QFile f;
    if (!OpenRegularFileForReading(f, path, true)) return failed;
    SRecordReader reader(img, progress, f.size());
    std::vector<char> buf;
    buf.reserve(std::size_t(kReadPiece) + 1024);
    std::size_t have = 0;  // bytes carried over from the last piece
    while (!reader.finished()) {
        // A line longer than a piece makes the next piece as long as it, so a
        // file without line ends is still read in a few passes.
        const qint64 piece = std::max<qint64>(kReadPiece, qint64(have));
        buf.resize(have + std::size_t(piece));
        const qint64 got = f.read(buf.data() + have, piece);
        if (got < 0 || f.error() != QFileDevice::NoError) return failed;
        const std::size_t size = have + std::size_t(got);
        const std::size_t used = reader.feed(std::string_view(buf.data(), size), got == 0);
        // Whatever was not taken is the start of a line that goes on in the
        // next piece.
        have = size - used;
        if (have && used) std::memmove(buf.data(), buf.data() + used, have);
    }
    return reader.result();
}

// ---- writing ----------------------------------------------------------------

namespace {

inline char up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
// The image keeps the case of the file it was read from; the record is
// written upper case, so "ff" is an FFh byte as much as "FF".
inline bool isFFPair(const char *p) { return up(p[0]) == 'F' && up(p[1]) == 'F'; }

#if VX_HEX_VECTORS
// When the 16 characters at in are all hexadecimal digits of either case:
// true, with them written upper case to o, and the sum of the values of the
// digits at even places (high digits) in sums[0] and at odd places (low
// digits) in sums[1].
inline bool copyDigits16(const char *in, char *o, int sums[2]) {
    const HexChars16 c = LoadHexChars16(in);
    HexChars16 value, good = AllHexGood16();
    ClassifyHexDigits(c, value, good);
    if (HexOtherBits16(good)) return false;
    // A lower-case letter (the only digits above 60h, all of them below 80h)
    // loses its lower-case bit.
    typedef signed char Signed16 __attribute__((vector_size(16)));
    const HexChars16 upper = c - ((HexChars16)((Signed16)c > 0x60) & 0x20);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(o), (__m128i)upper);
    const __m128i val = (__m128i)value;
    const __m128i even = _mm_set1_epi16(0x00FF);
    const __m128i hiSum = _mm_sad_epu8(_mm_and_si128(val, even), _mm_setzero_si128());
    const __m128i loSum = _mm_sad_epu8(_mm_andnot_si128(even, val), _mm_setzero_si128());
    sums[0] = _mm_cvtsi128_si32(hiSum) + _mm_extract_epi16(hiSum, 4);
    sums[1] = _mm_cvtsi128_si32(loSum) + _mm_extract_epi16(loSum, 4);
    return true;
}
#endif

// The formatter, inlined into the whole-image writer.
inline int formatSRecord(char *o, const char *d, int nDigits, const RomAddress &at) {
    const int nb = nDigits / 2;
    if (nb <= 0) return 0;
    bool allF = true;
    for (int i = 0; i < nDigits; ++i)
        if (up(d[i]) != 'F') { allF = false; break; }
    if (allF) return 0;

    int lead = 0;
    while (lead < nb && isFFPair(d + 2 * lead)) ++lead;
    if (lead < 3) lead = 0;
    int trail = 0;
    while (nb - trail > lead && isFFPair(d + 2 * (nb - trail - 1))) ++trail;
    if (trail < 3) trail = 0;
    const int n = nb - lead - trail;
    if (n <= 0) return 0;
    const RomAddress a = lead ? at.plus(lead) : at;
    const char *data = d + 2 * lead;

    char *start = o;
    int sum;
    *o++ = 'S';
    if (a.bank != 0) {
        *o++ = '2';
        const int count = n + 4;
        PutHexByte(o, count);
        PutHexByte(o, a.bank);
        PutHexByte(o, a.page);
        PutHexByte(o, a.offset);
        sum = count + (a.bank & 0xFF) + (a.page & 0xFF) + (a.offset & 0xFF);
    } else {
        *o++ = '1';
        const int count = n + 3;
        PutHexByte(o, count);
        PutHexByte(o, a.page);
        PutHexByte(o, a.offset);
        sum = count + (a.page & 0xFF) + (a.offset & 0xFF);
    }
#if VX_HEX_VECTORS
    // A whole record of 16 bytes of digits (the usual case): copied upper
    // case, and its checksum summed 16 digits at a time.
    const bool vectors = ScanHexVectors();
    if (vectors && n == 16) {
        int values[2][2];
        if (copyDigits16(data, o, values[0]) && copyDigits16(data + 16, o + 16, values[1])) {
            o += 32;
            sum += (values[0][0] + values[1][0]) * 16 + values[0][1] + values[1][1];
            PutHexByte(o, 255 - (sum & 0xFF));
            return int(o - start);
        }
    }
#endif
    // The checksum counts a digit that is not hexadecimal as 0: the high
    // digits and the low digits are summed apart.
    int hi = 0, lo = 0;
    int i = 0;
#if VX_HEX_VECTORS
    // A longer record: its runs of 16 bytes of digits the same way, the rest
    // (and a run holding anything else) by the digit, over whatever the
    // vector code wrote for it.
    for (; vectors && n > 16 && i + 16 <= n; i += 16) {
        int values[2][2];
        if (!copyDigits16(data + 2 * i, o, values[0]) || !copyDigits16(data + 2 * i + 16, o + 16, values[1])) break;
        o += 32;
        hi += values[0][0] + values[1][0];
        lo += values[0][1] + values[1][1];
    }
#endif
    for (; i < n; ++i) {
        const char *p = data + 2 * i;
        const int h = HexDigitValue(p[0]), l = HexDigitValue(p[1]);
        hi += h < 0 ? 0 : h;
        lo += l < 0 ? 0 : l;
        o[0] = up(p[0]);
        o[1] = up(p[1]);
        o += 2;
    }
    sum += hi * 16 + lo;
    PutHexByte(o, 255 - (sum & 0xFF));
    return int(o - start);
}

}  // namespace

int FormatSRecord(char *o, const char *digits, int nDigits, const RomAddress &a) {
    return formatSRecord(o, digits, nDigits, a);
}

bool AppendSRecord(QByteArray &out, const char *digits, int nDigits, const RomAddress &a) {
    char buf[16 + 2 * 256];
    if (nDigits > 2 * 256) nDigits = 2 * 256;
    const int len = FormatSRecord(buf, digits, nDigits, a);
    if (len == 0) return false;
    out.append(buf, len);
    return true;
}

QString MakeSRecord(const QString &dataHex, const RomAddress &a) {
    const QByteArray d = dataHex.toLatin1();
    QByteArray out;
    if (!AppendSRecord(out, d.constData(), int(d.size()), a)) return {};
    return QString::fromLatin1(out);
}

QString MakeS0Header(const QString &name11) {
    const QString name = name11.left(11);
    char buf[64];
    char *o = buf;
    *o++ = 'S';
    *o++ = '0';
    const int count = int(name.size()) + 3;
    PutHexByte(o, count);
    PutHexByte(o, 0);
    PutHexByte(o, 0);
    int sum = count;
    for (QChar c : name) {
        const int v = c.unicode() > 0xFF ? '?' : c.unicode();
        sum += v;
        PutHexByte(o, v);
    }
    PutHexByte(o, 255 - (sum & 0xFF));
    return QString::fromLatin1(buf, int(o - buf));
}

QString RomHeaderName(const QString &caption) {
    // Characters, not UTF-16 units: a character beyond Latin-1 (one written
    // as a surrogate pair included) takes one place and becomes "?".
    QString chars;
    for (char32_t u : caption.toUcs4()) chars += u > 0xFF ? QLatin1Char('?') : QChar(char16_t(u));
    const QString stem = chars.size() > 4 ? chars.left(chars.size() - 4) : QString();
    return (stem + QString(8, QLatin1Char(' '))).left(8) + QStringLiteral("hex");
}

QByteArray BuildRomHex(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, const QString &headerName, bool skipNvArea,
                       void (*progress)(int)) {
    const int banks = std::max(0, lastBank - firstBank + 1);
    const int pages = std::max(0, lastPage - firstPage + 1);
    // Room for the longest text: every record an S2 of 16 bytes (46
    // characters with CR LF), the header and the two trailers. The records
    // are written straight into it and the text cut to its length at the end.
    const QByteArray header = MakeS0Header(headerName).toLatin1();
    QByteArray out(header.size() + 2 + qsizetype(banks) * pages * 16 * 46 + 32, Qt::Uninitialized);
    char *o = out.data();
    auto line = [&](const char *t) {
        const std::size_t n = std::strlen(t);
        std::memcpy(o, t, n);
        o += n;
        *o++ = '\r';
        *o++ = '\n';
    };
    line(header.constData());

    ForEachPage(firstBank, firstPage, lastBank, lastPage, 256.0 * lastBank + lastPage + 1, progress,
                [&](int bank, int page) {
                    if (skipNvArea && bank == 0 && page >= 0x60 && page <= 0x7F) return;
                    const char *p = img.page(bank, page);
                    for (int k = 0; k < 16; ++k) {
                        const int len = formatSRecord(o, p + 32 * k, 32, RomAddress{bank, page, 16 * k});
                        if (len) {
                            o += len;
                            *o++ = '\r';
                            *o++ = '\n';
                        }
                    }
                });
    if (lastBank > 0) line("S804000000FB");
    line("S9030000FC");
    out.truncate(qsizetype(o - out.constData()));
    if (progress) progress(100);
    return out;
}

}  // namespace vx
