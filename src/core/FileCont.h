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

// AnalyseRomRows of registered set number set (0 = the set being made).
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
