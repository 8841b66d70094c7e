// The 8M CG ROM image: a separate 1 MiB image of 7680 Kanji codes in 128-byte
// slots (24x24 glyph in 96 bytes, 16x16 in 32), kept in an S-record file of
// its own, and its conversion to and from the CG area of the ROM image.
#pragma once

#include "model/RomImage.h"
#include "model/CGText.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {

constexpr int k8MBanks = 16;
constexpr std::uint32_t k8MBytes = std::uint32_t(k8MBanks) * 256 * 256;  // 1 MiB
// Files shorter than this are no 8M CG file.
constexpr qint64 k8MMinFileBytes = 1000;

// The 8M image as text: 16 banks of 256 lines of 512 hexadecimal digits.
class Rom8M {
public:
    Rom8M() : buf_(std::size_t(k8MBytes) * 2, 'F') {}
    char *line(int bank, int ln) { return buf_.data() + (std::size_t(bank) * 256 + ln) * 512; }
    const char *line(int bank, int ln) const { return buf_.data() + (std::size_t(bank) * 256 + ln) * 512; }
    // The digits of the byte at address a (0..0FFFFFh).
    char *at(std::uint32_t a) { return buf_.data() + std::size_t(a) * 2; }
    const char *at(std::uint32_t a) const { return buf_.data() + std::size_t(a) * 2; }
    void fillFF() { std::fill(buf_.begin(), buf_.end(), 'F'); }
    const char *data() const { return buf_.data(); }

private:
    std::vector<char> buf_;
};

// The options of the conversions (menu check marks of the Kanji dialog).
struct Cg8MOptions {
    bool pattern6392 = false;  // the other 24x24 byte order, both directions
    bool onlyFontB = false;    // the load leaves the 24x24 glyphs alone
    bool ignoreSmall = false;  // both directions leave the 16x16 glyphs out
};

// Whether code (hi, lo) has a slot in the 8M image: first byte 21h..28h or
// 30h..77h, second byte 20h..7Fh.
bool CodeIn8M(int hi, int lo);
// The 8M slot address of such a code: rows 30h..6Fh direct, rows 21h..28h
// and 70h..77h packed into the low slots of rows 38h..4Fh and 58h..6Fh.
std::uint32_t Cg8MSlotAddress(int hi, int lo);

// Glyph byte orders. Rom digits are the CG slot's, m8 digits the 8M slot's
// (the two never overlap); every digit written is upper case; a pair that is
// not hexadecimal reads as its leading digits. Glyphs of digits only are
// converted 16 digits at a time where the processor allows.
// 144 ROM digits -> 192 8M digits.
void Make8MCG24(const char *rom, char *m8, bool pattern6392);
// 192 8M digits -> 144 ROM digits.
void Get8MCG24(const char *m8, char *rom, bool pattern6392);
// 64 digits each way.
void Make8MCG16(const char *rom, char *m8);
void Get8MCG16(const char *m8, char *rom);

// The CG area into the 8M image (which the caller filled with FFh first):
// 24x24 always, 16x16 unless ignoreSmall. progress rises by 80 per row.
void CGToRom8M(const RomImage &img, Rom8M &m8, const Cg8MOptions &opt, const CGProgressFn &progress = {});
// The 8M image into the CG area by the options; nothing else of the image
// changes. progress rises from 4700 by 90 per row.
void Load8MToCG(const Rom8M &m8, RomImage &img, const Cg8MOptions &opt, const CGProgressFn &progress = {});

// The S-record file text (CR LF lines): one record per 32-byte block that is
// not all FFh, by the S-record formatter (FormatSRecord), then S8 and S9. progress gets
// 8000 + 256 x bank + line.
QByteArray Build8MHex(const Rom8M &m8, const CGProgressFn &progress = {});

// Stores the records of an 8M S-record text into m8 (which the caller filled
// with FFh). S1, S2 and S3 (top address byte 00) records within banks 0..0Fh
// are stored, S0, S7, S8 and S9 ignored; any other line that is not blank,
// or a data record holding anything but hexadecimal digits, refuses the
// file: false. progress gets 0..4500 by the characters read against
// fileLength + 100.
// Lines end at CR LF, a lone CR or a lone LF. A data record is scanned for
// its end and its digits in one pass; any other line goes to the per-line
// code, Read8MHexLine. The progress is given each new value, and the value
// it has every 64th line.
bool Read8MHex(std::string_view text, Rom8M &m8, qint64 fileLength, const CGProgressFn &progress = {});
// One line (without its line end) by the same rules, taken whole by the
// per-line code: false when it refuses the file.
bool Read8MHexLine(std::string_view line, Rom8M &m8);

// Files: the reader refuses files under 1000 bytes, over the size bound and
// anything but regular files; the writer writes whole or not at all and says
// why the system refused the file.
bool Read8MHexFile(const QString &path, Rom8M &m8, const CGProgressFn &progress = {});
WriteResult Write8MHexFile(const QString &path, const Rom8M &m8, const CGProgressFn &progress = {});

}  // namespace vx
