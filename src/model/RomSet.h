// What the rows of a ROM data set say about the ROM: the flags row and the
// ROM size its digit names.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace vx {

// Models, code pages, ROM data sets and the rows of a set in the
// registration data.
constexpr int kMaxModels = 32;
constexpr int kMaxCodePages = 60;
constexpr int kMaxRomSets = 64;
constexpr int kRomRows = 100;

// Rows of a ROM data set.
constexpr int SetNameRow = 0;
// A set name is its model part, ";" and its version part: the position of
// that ";" (the first of the name), -1 for a name that has no model part.
inline qsizetype SetNameSeparator(const QString &name) { return name.indexOf(QLatin1Char(';')); }
constexpr int CodePageRowBase = 0;    // row n (1..60) = code page n
constexpr int IntlCharRowBase = 60;   // row 60+n (61..80) = international set n
constexpr int GeometryRow = 91;
constexpr int FlagsRow = 92;
constexpr int PresenceRow = 93;
constexpr int VersionLocRow = 98;
constexpr int ModelNameLocRow = 99;

// International character sets 1..20, each of twelve replaceable codes
// (slot order 1..12).
constexpr int kMaxIntlSets = 20;
inline constexpr std::array<std::uint8_t, 12> IntlCodes = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D,
                                                           0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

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

// What a registered ROM data set offers, derived from its rows alone.
struct RomSetInfo {
    std::array<bool, kMaxCodePages + 1> codePage{};  // 1..60
    std::array<bool, kMaxIntlSets + 1> intlSet{};    // 1..20
    std::array<bool, 4> fontType{};
    int firstCodePage = 0;   // 0 = none
    int firstFontType = -1;  // -1 = none
    bool anyCodePage = false, anyIntlSet = false, anyFontType = false;
    int versionLength = 0, modelNameLength = 0;  // location rows' length fields
    // Flags (meaningful when a font type is present).
    int layout = 0;
    bool halfDot = false;
    int romSizeCode = 2;
    bool flash = false;      // FlagsRow ends in upper-case "F"
    bool nvUserArea = false; // flash and code page 60 present
    bool makeCg = false;     // flash and ROM size code above 6
    // Geometry per font type.
    std::array<int, 4> width{}, height{}, xBytes{}, yBytes{}, bytesPerGlyph{};
};

RomSetInfo AnalyseRomRows(const std::array<QString, kRomRows> &rows);

}  // namespace vx
