#include "core/RomWriters.h"

#include "core/Common.h"
#include "core/Main.h"

#include <QFileInfo>
#include <QProgressBar>

namespace vx {

namespace {
void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}
}  // namespace

void SaveRomHex(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    QString caption;
    if (Main *w = MainWin()) caption = w->LblROMFile->text();
    else caption = QFileInfo(RomFileName).fileName();
    SaveRomHexTitled(firstBank, firstPage, lastBank, lastPage, path, caption);
}

void SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                      const QString &caption) {
    DlgFlag = true;
    const bool skipNv = CurRom <= kMaxRomSets && DecodeFlagsRow(RomData[CurRom][FlagsRow]).flash;
    const QByteArray text =
        BuildRomHex(RomPage, firstBank, firstPage, lastBank, lastPage, RomHeaderName(caption), skipNv, SetBar);
    if (!WriteWholeFile(path, text)) return;
    SetBar(100);
    DlgFlag = false;
}

void SaveRomBin(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    DlgFlag = true;
    WaitMs(1000);
    const QByteArray bytes = BuildRomBin(RomPage, firstBank, firstPage, lastBank, lastPage, SetBar);
    if (!WriteWholeFile(path, bytes)) return;
    SetBar(100);
    DlgFlag = false;
}

}  // namespace vx
