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

void RomSizeRange(QChar d, int &lastBank, int &lastPage) {
    lastBank = 0;
    lastPage = 0xFF;
    switch (d.unicode()) {
    case '0': lastPage = 0x1F; break;
    case '1': lastPage = 0x3F; break;
    case '2': lastPage = 0x7F; break;
    case '3': break;
    case '4': lastBank = 1; break;
    case '5': lastBank = 3; break;
    case '6': lastBank = 7; break;
    case '7': lastBank = 15; break;
    case '8': lastBank = 31; break;
    default: lastPage = 0; break;
    }
}

void SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                      const QString &caption) {
    DlgFlag = true;
    const QString flags = CurRom <= kMaxRomSets ? PaddedRow(CurRom, FlagsRow, 4) : QString(4, QLatin1Char('0'));
    const bool skipNv = flags[3] == QLatin1Char('F');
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
