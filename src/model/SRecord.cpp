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

}  // namespace vx
