// The Save as writers of the ROM image (S-record and raw image): the shells
// around the model's formatters that set the progress bar.
#pragma once

#include "core/SharedData.h"
#include "model/RawImage.h"
#include "model/RomSet.h"
#include "model/SRecordWriters.h"
#include "model/WholeFile.h"

#include <QByteArray>
#include <QString>

namespace vx {

// The writers of Save as. The file is written whole or not at all; a failed
// save leaves an existing file as it was. They set PrBar's value but neither
// show nor hide it. Each returns the outcome of the write. SaveRomHex names
// the image in its S0 header by ShownRomFile, the open ROM file.
WriteResult SaveRomHex(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path);
// The same with the S0 name taken from the given file title instead of
// ShownRomFile (a save under a new name).
WriteResult SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                             const QString &fileTitle);
WriteResult SaveRomBin(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path);

}  // namespace vx
