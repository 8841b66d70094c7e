// What the rows of a ROM data set say about the ROM: the flags row and the
// ROM size its digit names.
#pragma once

#include <QString>

namespace vx {

// The flags row: four characters, the glyph layout digit, "1" for half
// dots, the ROM size digit and "F" for a flash ROM.
struct RomSetFlags {
    int layoutDigit = -1;  // character 1 as a decimal digit, -1 for anything else
    bool halfDot = false;  // character 2 is "1"
    int sizeDigit = -1;    // character 3 as a decimal digit, -1 for anything else
    bool flash = false;    // the row ends in upper-case "F" (its fourth character)
};
RomSetFlags DecodeFlagsRow(const QString &row);

// A ROM of size code 0..8 holds 8 KiB times 2 to the power of the code: its
// last 256-byte page counted across banks, and its caption in bits.
constexpr int RomSizeLastPage(int code) { return (32 << code) - 1; }
QString RomSizeCaption(int code);  // "64K" .. "16M"

// The last bank and page of the whole ROM by its size digit; a digit outside
// 0..8 gives bank 0, page 0.
void RomSizeRange(int sizeDigit, int &lastBank, int &lastPage);

}  // namespace vx
