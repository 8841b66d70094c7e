// Opening a ROM image: activation of a registered ROM data set and the
// shell around the S-record reader that fills the shared image.
#pragma once

#include "core/SharedData.h"
#include "model/RomSet.h"
#include "model/SRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vx {

// ---- ROM data set activation ----------------------------------------------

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

RomSetInfo AnalyseRomSet(int set);

// The model part (before the first ";") and version part (after it) of a set
// name; a name without ";" has no model part and is all version.
QString SetModelPart(const QString &setName);
QString SetVersionPart(const QString &setName);

// The file name of a path without its folder.
QString FileTitleOf(const QString &path);

// Activates the ROM data set CurRom and, when RomFileName is not empty,
// reads that file into the image (FFh first, the NV user area 00h). DlgFlag
// is true afterwards when the read failed. Returns true when a file was
// named and read completely (the case in which the recent-file list is
// renewed).
bool OpenRomFile();

// Reads the S-record file named in DlgParam over the image as it is, for the
// ROM data set maker; reports nothing and leaves DlgFlag alone.
void LoadRomHexForMake();

}  // namespace vx
