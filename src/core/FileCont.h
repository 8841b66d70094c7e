// Opening a ROM image: activation of a registered ROM data set and the
// S-record reader that fills the shared image.
#pragma once

#include "core/SharedData.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vx {

// ---- S-record reading -----------------------------------------------------

enum class SRecordOutcome {
    Completed,  // every line read, or reading ended quietly at a malformed line
    Failed,     // the file could not be read, a too-short record, or an S2 bank of 20h or more
};

struct SRecordReadResult {
    SRecordOutcome outcome = SRecordOutcome::Completed;
    std::int64_t linesRead = 0;   // lines taken, including the one that ended the reading
    std::int64_t stopLine = 0;    // 1-based line that ended the reading quietly, 0 = none
    std::int64_t failLine = 0;    // 1-based line that failed the read, 0 = none
    std::int64_t bytesStored = 0; // data bytes written into the image
    bool ok() const { return outcome == SRecordOutcome::Completed; }
};

// Called with the progress percentage (0..100) at most every ~20 ms; the
// caller shows it and lets pending events run.
using ProgressFn = std::function<void(int percent)>;

// Reads S-record text into the image. Lines end at CR LF, lone CR or LF;
// blanks around a line are ignored; S0, S8, S9 and empty lines are skipped;
// S1 and S2 records store their data digits (case kept) at their address.
// A line of odd length or shorter than 8 characters, another record type, or
// a non-hexadecimal character in an address or data field ends the reading
// as a success. An S1 line of 8 characters, an S2 line of 8 or 10 characters
// or an S2 record with data whose bank field is 20h or more fails the read.
// S2 data running past the end of the image continue at its start; S1 data
// continue from bank 0 into bank 1 and never past the image.
// fileLength is the size the progress is measured against (the text size
// when negative).
SRecordReadResult ReadSRecordText(std::string_view text, RomImage &img, const ProgressFn &progress = {},
                                  std::int64_t fileLength = -1);

// Reads an S-record file into the image; a file that cannot be opened or
// read fails the read.
SRecordReadResult ReadSRecordFile(const QString &path, RomImage &img, const ProgressFn &progress = {});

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
