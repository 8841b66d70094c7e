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

QString SaveRomHex(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    QString caption;
    if (Main *w = MainWin()) caption = w->LblROMFile->text();
    else caption = QFileInfo(RomFileName).fileName();
    return SaveRomHexTitled(firstBank, firstPage, lastBank, lastPage, path, caption);
}

QString SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                         const QString &caption) {
    DlgFlag = true;
    const bool skipNv = CurRom <= kMaxRomSets && DecodeFlagsRow(RomData[CurRom][FlagsRow]).flash;
    const QByteArray text =
        BuildRomHex(RomPage, firstBank, firstPage, lastBank, lastPage, RomHeaderName(caption), skipNv, SetBar);
    if (const WriteResult r = WriteWholeFile(path, text); !r) return r.reason();
    SetBar(100);
    DlgFlag = false;
    return {};
}

QString SaveRomBin(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    DlgFlag = true;
    WaitMs(1000);
    const QByteArray bytes = BuildRomBin(RomPage, firstBank, firstPage, lastBank, lastPage, SetBar);
    if (const WriteResult r = WriteWholeFile(path, bytes); !r) return r.reason();
    SetBar(100);
    DlgFlag = false;
    return {};
}

}  // namespace vx
