/*
 * Turns a registered ROM data set into the state of the main window. AnalyseRomSet reads the set's
 * rows. OpenRomFile shows the menus the set supports, copies its font geometry into the shared
 * globals and, when RomFileName is set, reads that S-record file into RomPage while the progress
 * bar runs. Set names split into a model part and a version part for the labels. LoadRomHexForMake
 * reads a file over the image as it stands. Both go through ReadIntoRomPage, which leaves the bar
 * shown, so each caller hides and resets it afterwards.
 */
#include "core/FileCont.h"

#include "core/Common.h"
#include "core/Handlers.h"
#include "core/InfoLabels.h"
#include "core/Main.h"
#include "model/PathBytes.h"

#include <algorithm>

namespace vx {

namespace {

// Reads an S-record file into the shared image with the main window's
// progress bar shown from 0; pending events run with each progress step.
SRecordReadResult ReadIntoRomPage(Main *m, const QString &path) {
    // The bar is reset before it is shown, so it never shows the value of an earlier run.
    m->PrBar->setValue(0);
    m->PrBar->show();
    return ReadSRecordFile(path, RomPage, [m](int p) {
        m->PrBar->setValue(p);
        DoEvents();
    });
}

}  // namespace

// ---- activation -------------------------------------------------------------

QString SetModelPart(const QString &setName) {
    // A negative index means there is no separator, and then there is no model part. With the
    // separator at index 2 of "M1;V2.00", the model part is "M1".
    const qsizetype i = SetNameSeparator(setName);
    return i < 0 ? QString() : setName.left(i);
}

QString SetVersionPart(const QString &setName) {
    const qsizetype i = SetNameSeparator(setName);
    // With no separator the whole name is the version part; otherwise it is everything after the
    // separator, e.g. "V2.00".
    return i < 0 ? setName : setName.mid(i + 1);
}

// Without a '/' the index is -1, so the mid starts at 0 and the whole path is returned; "/a/b.hex"
// gives "b.hex".
QString FileTitleOf(const QString &path) { return path.mid(path.lastIndexOf('/') + 1); }

RomSetInfo AnalyseRomSet(int set) {
    // kMaxRomSets itself is accepted. A number outside the range gives a value-initialised
    // RomSetInfo.
    if (set < 0 || set > kMaxRomSets) return {};
    return AnalyseRomRows(RomData[set]);
}

bool OpenRomFile() {
    Main *m = MainWin();
    DoEvents();
    const RomSetInfo info = AnalyseRomSet(CurRom);
    const bool fileNamed = !RomFileName.isEmpty();

    for (int n = 1; n <= kMaxCodePages; ++n)
        if (info.codePage[n]) m->MnuSetCodePage[n]->setVisible(true);
    // The first code page the set has becomes the current one.
    if (info.anyCodePage) CurCodePage = Byte(info.firstCodePage);
    if (info.anyIntlSet) m->MnuSetINChar->setVisible(true);
    if (info.anyCodePage && info.anyIntlSet) m->SepaSC->setVisible(true);
    // "No Set" is hidden as soon as the set has any real code page or international set.
    if (info.anyCodePage || info.anyIntlSet) m->MnuSetCodePage[0]->setVisible(false);

    if (fileNamed) {
        // These two menus are enabled only when a file is named and the length is 2 to 19.
        if (info.versionLength > 1 && info.versionLength < 20) m->MnuSetROMVersion->setEnabled(true);
        if (info.modelNameLength > 1 && info.modelNameLength < 20) m->MnuSetModelName->setEnabled(true);
    }

    for (int f = 0; f < 4; ++f)
        if (info.fontType[f]) m->MnuSetFontType[f]->setVisible(true);
    // All the font types the set has are made visible, but only Font A is enabled here.
    if (info.fontType[0]) m->MnuSetFontType[0]->setEnabled(true);

    bool readDone = false;
    // A set without any font type reads nothing, so readDone stays false.
    if (info.anyFontType) {
        FontType = Byte(info.firstFontType);
        m->MnuSetFontType[FontType]->setChecked(true);

        if (info.nvUserArea) {
            NvUserArea = true;
            m->MnuFileNVUserSet->setEnabled(true);
        }
        RomSizeCode = Byte(info.romSizeCode);
        if (info.makeCg) m->MnuToolMakeCG->setEnabled(true);
        if (info.halfDot) HalfDot = true;
        GlyphLayout = Byte(info.layout);
        for (int f = 0; f < 4; ++f) {
            FontWidth[f] = Byte(info.width[f]);
            FontHeight[f] = Byte(info.height[f]);
            FontXBytes[f] = Byte(info.xBytes[f]);
            FontYBytes[f] = Byte(info.yBytes[f]);
            BytesPerGlyph[f] = Byte(info.bytesPerGlyph[f]);
        }

        // DlgFlag stays true, marking the read as failed, unless it is cleared once the read
        // succeeds.
        DlgFlag = true;
        bool ok = true;
        if (fileNamed) {
            // The image is blanked before the read, so addresses the file leaves out read as FFh.
            // With an NV user area, 6000h..7FFFh starts as 00h instead.
            RomPage.fill('F');
            if (NvUserArea) RomPage.fillRange(0x6000, 0x7FFF, '0', '0');
            ok = ReadIntoRomPage(m, RomFileName).ok();
            if (ok) {
                ShownRomFile = PathForDisplay(FileTitleOf(RomFileName));
                ShowRomLabels(*m);
                m->PrBar->setValue(100);
                WaitMs(500);
                ShowStatus(QStringLiteral("Now Reading the Font Data..."));
                m->PrBar->setValue(0);
            }
        }
        // When no file is named, ok stays true, so the set is still activated; readDone becomes
        // true only when a file was named.
        if (ok) {
            DlgFlag = false;
            readDone = fileNamed;
            m->PrBar->setValue(100);
            // A current code page of 0 means none, so nothing is checked or drawn.
            if (CurCodePage != 0) {
                m->MnuSetCodePage[CurCodePage]->setChecked(true);
                CallHandler(Handlers.DrawCodePageTable);
            }
            m->LblFontSize->setText(FontSizeCaption(FontType));
            m->MnuFileSave->setEnabled(true);
            m->MnuFilePrintList->setEnabled(true);
            if (IfParallel == 0) {
                m->MnuFileSendROMData->setEnabled(true);
                m->MnuFileGetROMData->setEnabled(true);
            }
            const QString name = RomData[CurRom][SetNameRow];
            ShownRomVersion = SetVersionPart(name).trimmed();
            // A hand-edited name without ";" names no model; the model name stays "-----".
            if (name.contains(';')) ShownModelName = SetModelPart(name).trimmed();
            ShowRomLabels(*m);
        }
    }

    // The pause lets the full bar be seen before it is hidden and reset.
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
    return readDone;
}

void LoadRomHexForMake() {
    Main *m = MainWin();
    // The image is not blanked first and DlgFlag is not touched. A failed read only skips the
    // filled bar.
    if (ReadIntoRomPage(m, DlgParam).ok()) {
        m->PrBar->setValue(100);
        WaitMs(500);
    }
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
}

}  // namespace vx
