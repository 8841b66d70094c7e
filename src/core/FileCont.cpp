#include "core/FileCont.h"

#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"

#include <algorithm>

namespace vx {

namespace {

// The number in the leading decimal digits of a text (0 when there are none).
int leadingDecimal(const QString &s) {
    int v = 0;
    for (QChar c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c.unicode() - '0');
        if (v > 100000) break;
    }
    return v;
}

// Reads an S-record file into the shared image with the main window's
// progress bar shown from 0; pending events run with each progress step.
SRecordReadResult ReadIntoRomPage(Main *m, const QString &path) {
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
    const qsizetype i = setName.indexOf(';');
    return i < 0 ? QString() : setName.left(i);
}

QString SetVersionPart(const QString &setName) {
    const qsizetype i = setName.indexOf(';');
    return i < 0 ? setName : setName.mid(i + 1);
}

QString FileTitleOf(const QString &path) { return path.mid(path.lastIndexOf('/') + 1); }

RomSetInfo AnalyseRomSet(int set) {
    RomSetInfo info;
    if (set < 0 || set > kMaxRomSets) return info;
    const auto &rows = RomData[set];
    const QString presence = rows[PresenceRow];
    auto presentAt = [&](int n) { return n <= presence.size() && presence[n - 1] == '1'; };

    for (int n = 1; n <= kMaxCodePages; ++n) {
        info.codePage[n] = presentAt(n) && !rows[CodePageRowBase + n].isEmpty();
        if (info.codePage[n] && info.firstCodePage == 0) info.firstCodePage = n;
    }
    info.anyCodePage = info.firstCodePage != 0;
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        const int row = IntlCharRowBase + n;
        info.intlSet[n] = presentAt(row) && !rows[row].isEmpty();
        info.anyIntlSet = info.anyIntlSet || info.intlSet[n];
    }

    auto locLength = [&](const QString &row) { return row.isEmpty() ? 0 : leadingDecimal(row.right(2)); };
    info.versionLength = locLength(rows[VersionLocRow]);
    info.modelNameLength = locLength(rows[ModelNameLocRow]);

    const QString g = rows[GeometryRow] + QString(32, '0');
    for (int f = 0; f < 4; ++f) {
        info.fontType[f] = g.mid(8 * f, 4) != "0000" && g.mid(8 * f + 4, 4) != "0000";
        if (info.fontType[f] && info.firstFontType < 0) info.firstFontType = f;
    }
    info.anyFontType = info.firstFontType >= 0;

    const RomSetFlags flags = DecodeFlagsRow(rows[FlagsRow]);
    info.flash = flags.flash;
    info.nvUserArea = info.flash && info.codePage[60];
    // A size digit of 0 or 9, or none, counts as 256K here.
    info.romSizeCode = flags.sizeDigit >= 1 && flags.sizeDigit <= 8 ? flags.sizeDigit : 2;
    info.makeCg = info.flash && info.romSizeCode > 6;
    info.halfDot = flags.halfDot;
    info.layout = flags.layoutDigit >= 0 && flags.layoutDigit <= 3 ? flags.layoutDigit : 0;

    const bool rowLayout = info.layout == LeftToRight || info.layout == RightToLeft;
    for (int f = 0; f < 4; ++f) {
        int w = leadingDecimal(g.mid(8 * f, 2));
        if (w < 5 || w > 16) w = 12;
        int h = leadingDecimal(g.mid(8 * f + 2, 2));
        if (h < 7 || h > 32) h = 24;
        int x = leadingDecimal(g.mid(8 * f + 4, 2));
        int y = leadingDecimal(g.mid(8 * f + 6, 2));
        if (rowLayout) {
            if (x > 2) x = 2;
            y = h;
        } else {
            x = w;
            if (y > 4) y = 3;
        }
        if (x * y == 0) x = y = 0;
        info.width[f] = w;
        info.height[f] = h;
        info.xBytes[f] = x;
        info.yBytes[f] = y;
        info.bytesPerGlyph[f] = std::min(x * y, 64);
    }
    return info;
}

bool OpenRomFile() {
    Main *m = MainWin();
    DoEvents();
    const RomSetInfo info = AnalyseRomSet(CurRom);
    const bool fileNamed = !RomFileName.isEmpty();

    for (int n = 1; n <= kMaxCodePages; ++n)
        if (info.codePage[n]) m->MnuSetCodePage[n]->setVisible(true);
    if (info.anyCodePage) CurCodePage = Byte(info.firstCodePage);
    if (info.anyIntlSet) m->MnuSetINChar->setVisible(true);
    if (info.anyCodePage && info.anyIntlSet) m->SepaSC->setVisible(true);
    if (info.anyCodePage || info.anyIntlSet) m->MnuSetCodePage[0]->setVisible(false);

    if (fileNamed) {
        if (info.versionLength > 1 && info.versionLength < 20) m->MnuSetROMVersion->setEnabled(true);
        if (info.modelNameLength > 1 && info.modelNameLength < 20) m->MnuSetModelName->setEnabled(true);
    }

    for (int f = 0; f < 4; ++f)
        if (info.fontType[f]) m->MnuSetFontType[f]->setVisible(true);
    if (info.fontType[0]) m->MnuSetFontType[0]->setEnabled(true);

    bool readDone = false;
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

        DlgFlag = true;
        bool ok = true;
        if (fileNamed) {
            RomPage.fill('F');
            if (NvUserArea) RomPage.fillRange(0x6000, 0x7FFF, '0', '0');
            ok = ReadIntoRomPage(m, RomFileName).ok();
            if (ok) {
                m->LblROMFile->setText(FileTitleOf(RomFileName));
                m->PrBar->setValue(100);
                WaitMs(500);
                ShowStatus(QStringLiteral("Now Reading the Font Data..."));
                m->PrBar->setValue(0);
            }
        }
        if (ok) {
            DlgFlag = false;
            readDone = fileNamed;
            m->PrBar->setValue(100);
            if (CurCodePage != 0) {
                m->MnuSetCodePage[CurCodePage]->setChecked(true);
                CallHandler(Handlers.DrawCodePageTable);
            }
            m->LblFontSize->setText(QStringLiteral("( %1 x %2 )").arg(FontWidth[FontType]).arg(FontHeight[FontType]));
            m->MnuFileSave->setEnabled(true);
            m->MnuFilePrintList->setEnabled(true);
            if (IfParallel == 0) {
                m->MnuFileSendROMData->setEnabled(true);
                m->MnuFileGetROMData->setEnabled(true);
            }
            const QString name = RomData[CurRom][SetNameRow];
            m->LblROMVersion->setText(SetVersionPart(name).trimmed());
            // A hand-edited name without ";" names no model; the label keeps "-----".
            if (name.contains(';')) m->LblModelName->setText(SetModelPart(name).trimmed());
        }
    }

    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
    return readDone;
}

void LoadRomHexForMake() {
    Main *m = MainWin();
    if (ReadIntoRomPage(m, DlgParam).ok()) {
        m->PrBar->setValue(100);
        WaitMs(500);
    }
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
}

}  // namespace vx
