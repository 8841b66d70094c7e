#include "core/MainFile.h"

#include "core/Common.h"
#include "core/DlgOpen.h"
#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/InfoLabels.h"
#include "core/Main.h"
#include "core/RegData.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

namespace vx {

void FileNew() {
    Main *m = MainWin();
    DlgFlag = true;
    QString q;
    if (RomEdited) q = QStringLiteral("ROM data is edited. Clear the data?");
    else if (!RomFileName.isEmpty()) q = QStringLiteral("ROM data is opened. Clear the data?");
    if (!q.isEmpty() &&
        platform::MsgBox(q, platform::Buttons::YesNo, platform::Icon::Information, QStringLiteral("New")) !=
            platform::Answer::Yes)
        return;

    m->PicFont->setEnabled(false);
    m->PicFont->setToolTip(QString());
    RomEdited = false;
    RomFileName.clear();
    SetHourglass(true);
    m->PrBar->setValue(0);
    m->PrBar->show();
    ShownRomFile = ShownModelName = ShownRomVersion = QStringLiteral("-----");
    ShowRomLabels(*m);
    m->LblFontType->setText(FontTypeCaption(0));
    m->LblFontSize->setText("(xx x yy)");
    FontType = 0;
    CurCodePage = 0;
    SelCell = 0;
    CurRom = 0;
    m->CmdNextIN->hide();
    m->CmdBackIN->hide();
    ShownCodePage = QStringLiteral("-----");
    ShownRows = TableRows::LowerCodes;
    m->ShowTableHeads();
    m->PrBar->setValue(5);
    m->PicFont->clear();
    for (int c = 0; c < 128; ++c) {
        m->PrBar->setValue(10 + c / 3);
        for (int n = 0; n <= kMaxCodePages; ++n) GlyphMark[n][c] = {0, 0, 0, 0};
        for (int h = 0; h < 96; ++h) CGMark[h][c] = 0;
    }
    for (int s = 0; s <= kMaxIntlSets; ++s) {
        m->PrBar->setValue(60 + s / 2);
        for (auto &k : IntlGlyphMark[s]) k = {0, 0, 0, 0};
    }
    m->MnuSetCodePage[0]->setVisible(true);
    for (int k = 1; k <= kMaxCodePages; ++k) {
        m->PrBar->setValue(75 + k / 5);
        m->MnuSetCodePage[k]->setVisible(false);
        m->MnuSetCodePage[k]->setChecked(false);
    }
    m->PrBar->setValue(90);
    RomPage.fill('0');
    m->PrBar->setValue(97);
    m->SepaSC->setVisible(false);
    m->MnuSetINChar->setVisible(false);
    m->MnuSetINChar->setChecked(false);
    m->MnuSetFontType[0]->setChecked(false);
    m->MnuSetFontType[0]->setEnabled(false);
    for (int k = 1; k < 4; ++k) {
        m->MnuSetFontType[k]->setVisible(false);
        m->MnuSetFontType[k]->setChecked(false);
    }
    for (QAction *a : {m->MnuSetROMVersion, m->MnuSetModelName, m->MnuEditFont, m->MnuEditSpace, m->MnuEditCut,
                       m->MnuEditCopy[0], m->MnuEditCopy[1], m->MnuEditCopy[2], m->MnuEditPaste[0],
                       m->MnuEditPaste[1], m->MnuEditPaste[2], m->MnuFileReadFont, m->MnuFileSendROMData,
                       m->MnuFileGetROMData, m->MnuFileNVUserSet, m->MnuFileSave, m->MnuFilePrintForm,
                       m->MnuFilePrintList, m->MnuViewReDraw, m->MnuToolMakeCG})
        a->setEnabled(false);
    for (int f = 0; f < 4; ++f) FontWidth[f] = FontHeight[f] = FontXBytes[f] = FontYBytes[f] = BytesPerGlyph[f] = 0;
    GlyphLayout = 0;
    HalfDot = false;
    NvUserArea = false;
    RomSizeCode = 3;
    for (auto &c : CopyBuf) c.clear();
    m->PrBar->setValue(100);
    if (!Starting) {
        ShowStatus(QStringLiteral("Initialization ..."));
        WaitMs(500);
    }
    m->PrBar->hide();
    m->PrBar->setValue(0);
    SetHourglass(false);
    DlgFlag = false;
}

namespace {

// Activates CurRom and reads RomFileName. A read that failed goes back to the
// nothing-open state (after the message, when one is asked for); a read that
// completed puts the set and the file on top of the recent-file list.
void OpenAndFinish(bool reportFailure) {
    const bool read = OpenRomFile();
    if (DlgFlag) {
        if (reportFailure) {
            SetHourglass(false);  // the box is answered with the normal pointer
            platform::MsgBox(QStringLiteral("Failed to read the ROM file."), platform::Buttons::Ok,
                             platform::Icon::Information, QStringLiteral("ERROR!"));
        }
        RomFileName.clear();
        FileNew();
        ShowStatus(QString());
    } else if (read) {
        UpdateCareer();
    }
}

void MnuFileOpenClick() {
    FileNew();
    if (DlgFlag) return;  // the user kept the current image
    ShowStatus(QStringLiteral("Open the ROM file"));
    {
        DlgOpen dlg(MainWin());
        platform::ShowModal(&dlg);
    }
    if (DlgFlag) return;  // cancelled; the status text stays
    ShowStatus(QStringLiteral("Now Loading ROM File..."));
    DoEvents();
    SetHourglass(true);
    OpenAndFinish(false);  // a file that cannot be read is dropped quietly here
    SetHourglass(false);
}

// The first registered set whose name equals the entry's name without case, 0 = none.
int FindRomSetByName(const QString &name) {
    // Names compare without case; of two sets whose names differ only in
    // case, the one written as the entry is taken.
    for (int s = 1; s <= RomCount; ++s)
        if (RomData[s][SetNameRow] == name) return s;
    for (int s = 1; s <= RomCount; ++s)
        if (RomData[s][SetNameRow].compare(name, Qt::CaseInsensitive) == 0) return s;
    return 0;
}

void MnuFileCareerClick(int k) {
    if (k < 0 || k >= CareerCount) return;
    FileNew();
    if (DlgFlag) return;
    const CareerEntry entry = Career[k];
    RomFileName = entry.path;
    const int set = FindRomSetByName(entry.name);
    DoEvents();
    SetHourglass(true);
    if (set == 0) {
        ShowStatus(QString());
        SetHourglass(false);
        // A set past the last one that fits was left unread at start-up: the
        // entry is sound, its set just cannot be used.
        const QString why = CareerSetIgnoredAtLoad(entry.name)
                                ? QStringLiteral("The ROM data set \"%1\" of the selected career data was ignored: "
                                                 "Vemtarix.Dat holds more than %2 ROM data sets, and only the first "
                                                 "%2 were read.")
                                      .arg(entry.name, QString::number(kMaxRomSets))
                                : QStringLiteral("The selected career data is broken.");
        platform::MsgBox(why, platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("ERROR!"));
        RomFileName.clear();
    } else {
        ShowStatus(QStringLiteral("Now Loading ROM File..."));
        CurRom = Byte(set);
        OpenAndFinish(true);
    }
    SetHourglass(false);
}

}  // namespace

// Installs the main window's handlers for File > Open and the recent-file items.
void RegisterFileOpenHandlers() {
    Handlers.MnuFileOpen = MnuFileOpenClick;
    Handlers.MnuFileCareer = MnuFileCareerClick;
}

}  // namespace vx
