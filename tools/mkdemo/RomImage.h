// The 2 MiB font ROM image being built, the glyph byte layouts, the Kanji
// slot layout and the S-record writer.
#pragma once

#include "BitmapFont.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace mkdemo {

constexpr int ImageBytes = 0x200000;

// Glyph byte layouts (the set's "Font Direction"): 0 Up to Down, 1 Down to
// Up (column by column), 2 Left to Right, 3 Right to Left (row by row).
// xb, yb: byte positions across and down; dots beyond w x h are 0.
std::vector<std::uint8_t> EncodeGlyph(const Bitmap &glyph, int layout, int xb, int yb);
// Reads the dot (x, y) of a stored glyph, counted from 0, straight from the
// layout rule; used to check images read back.
bool StoredDot(const std::vector<std::uint8_t> &bytes, int layout, int xb, int yb, int x, int y);

// Kanji area: the slot of JIS code hi,lo starts at hi x 4000h + lo x 80h;
// the 24x24 glyph is slot bytes 0-71 and the 16x16 glyph slot bytes 96-127,
// three and two bytes per column (column layouts) or per row (row layouts).
int KanjiSlot(int hi, int lo);
std::vector<std::uint8_t> EncodeKanji(const Bitmap &glyph, int layout);  // 24x24 or 16x16

class RomImage {
public:
    RomImage() : bytes_(ImageBytes, 0xFF), owner_(ImageBytes, 0) {}
    // Writes bytes at an address. Two writers may share bytes only when they
    // write the same values; anything else is a layout fault and fails.
    bool write(int address, const std::vector<std::uint8_t> &data, QString *error);
    std::uint8_t at(int address) const { return bytes_[std::size_t(address)]; }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }
    // First byte written in [from, to), or -1.
    int firstUsed(int from, int to) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> owner_;
};

// One S-record line (without its line end) for 1 to 64 data bytes at an
// address: S1 for bank 0, S2 above; "" when every byte is FFh. A leading or
// trailing run of three or more FFh bytes is left out (a leading run moves
// the address on).
QString MakeSRecord(const std::vector<std::uint8_t> &data, int address);

// The S-record file of the image from 000000h up to romBytes: an S0 header
// naming the file, 16-byte records of the non-FFh data, S8 when the range
// passes bank 0, S9. Flash sets leave out the NV user area 006000h-007FFFh.
// Lines end with CR LF.
QByteArray SRecordFile(const RomImage &image, int romBytes, bool flash, const QString &fileName);

}  // namespace mkdemo
