/*
 * Wraps the model's S-record and raw image builders. Each builds the whole file from RomPage for
 * the bank and page range, reporting progress to the main window's bar through SetBar, then writes
 * it in one step. The bar is set to 100 only after a successful write.
 */
#include "core/RomWriters.h"

#include "core/Common.h"
#include "core/Main.h"

#include <QProgressBar>

namespace vx {

namespace {
void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}
}  // namespace

WriteResult SaveRomHex(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    return SaveRomHexTitled(firstBank, firstPage, lastBank, lastPage, path, ShownRomFile);
}

WriteResult SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                             const QString &caption) {
    // The NV area is left out only when the current set is a registered one and its flags row
    // marks flash memory.
    const bool skipNv = CurRom <= kMaxRomSets && DecodeFlagsRow(RomData[CurRom][FlagsRow]).flash;
    const QByteArray text =
        BuildRomHex(RomPage, firstBank, firstPage, lastBank, lastPage, RomHeaderName(caption), skipNv, SetBar);
    const WriteResult written = WriteWholeFile(path, text);
    if (written) SetBar(100);
    return written;
}

WriteResult SaveRomBin(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    WaitMs(1000);
    const QByteArray bytes = BuildRomBin(RomPage, firstBank, firstPage, lastBank, lastPage, SetBar);
    const WriteResult written = WriteWholeFile(path, bytes);
    if (written) SetBar(100);
    return written;
}

}  // namespace vx
