#include "core/Common.h"
#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/DlgSave.h"
#include "core/FontSource.h"
#include "core/Handlers.h"
#include "core/InfoLabels.h"
#include "core/Main.h"
#include "core/RomWriters.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "model/WholeFile.h"
#include "platform/Platform.h"

namespace vx {

namespace {

QString FontSourceFilter(int fontType) {
    const QChar l = QChar('a' + std::clamp(fontType, 0, 3));
    return QStringLiteral("Source Data (*.a)|*.a|Source Data (*.src)|*.src|Font Data (*.asm)|*.asm|"
                          "Font Data (*.fn%1)|*.fn%1|Font Data (*.cg%1)|*.cg%1")
        .arg(l);
}

// The whole ROM by the open set's size. The window and the recent-file list
// take the new name only once the file is completely written; the header
// already carries it.
WriteResult SaveWholeRom(const platform::FileDialogResult &file, int style) {
    int lastBank = 0, lastPage = 0;
    RomSizeRange(DecodeFlagsRow(RomData[CurRom][FlagsRow]).sizeDigit, lastBank, lastPage);
    const WriteResult written = style == 4 ? SaveRomBin(0, 0, lastBank, lastPage, file.path)
                                           : SaveRomHexTitled(0, 0, lastBank, lastPage, file.path, file.fileTitle);
    if (written) {
        RomFileName = file.path;
        ShownRomFile = file.fileTitle;
        ShowRomLabels(*MainWin());
        UpdateCareer();
    }
    return written;
}

void MnuFileSaveClick() {
    Main *w = MainWin();
    ShowStatus(QStringLiteral("Save the data"));
    DlgFlag = true;
    {
        DlgSave dlg(w);
        platform::ShowModal(&dlg);
    }
    if (DlgFlag || DlgParam.size() < 2) return;
    const auto kind = SaveKind(DlgParam[0].unicode());
    const bool fontSource = kind == SaveKind::CodePage || kind == SaveKind::IntlChars;
    const int style = DlgParam[1].digitValue();
    DoEvents();

    platform::FileDialogRequest req;
    req.save = true;
    // Font source saves start where the shared file dialog last was; ROM
    // image saves start at the open ROM file, which the dialog keeps.
    if (!fontSource) CommonDlgInitDir = RomFileName;
    req.initDir = CommonDlgInitDir;
    if (fontSource) {
        req.title = QStringLiteral("Save Font data");
        if (style == 0) req.filter = QStringLiteral("ROM file (*.hex)|*.hex");
        else if (style == 3) req.filter = QStringLiteral("Font Data (*.cgh)|*.cgh");
        else req.filter = FontSourceFilter(FontType);
    } else {
        req.title = QStringLiteral("Save ROM data");
        req.filter = style == 4 ? QStringLiteral("ROM file (*.bin)|*.bin") : QStringLiteral("ROM file (*.hex)|*.hex");
    }
    const platform::FileDialogResult file = platform::CommonDlg(req);
    DoEvents();
    if (!file.ok || file.path.isEmpty()) return;

    SetHourglass(true);
    w->PrBar->setValue(0);
    w->PrBar->show();
    WriteResult written;
    switch (kind) {
    case SaveKind::CodePage: written = SaveCodePageFont(file.path, style); break;
    case SaveKind::IntlChars: written = SaveIntlCharFont(file.path, style); break;
    case SaveKind::KanjiArea: written = SaveRomHex(8, 0, 31, 255, file.path); break;
    default: written = SaveWholeRom(file, style); break;
    }
    DlgFlag = !written;  // the outcome of Save as, true = failed
    const QString failed = QStringLiteral("Failed to save the ROM data");
    const QString why = written.reason();
    ShowStatus(written ? QStringLiteral("File was completed.") : why.isEmpty() ? failed : failed + ". " + why);
    WaitMs(500);
    w->PrBar->hide();
    w->PrBar->setValue(0);
    SetHourglass(false);
    // A file the system refused is the user's to mend (another folder, room
    // on the disk): a box says so, not only the status bar.
    if (!written && !why.isEmpty())
        platform::MsgBox(WithReason(failed + QLatin1Char('.'), why), platform::Buttons::Ok, platform::Icon::Exclamation,
                         req.title);
}

void MnuFileReadFontClick() {
    ShowStatus(QStringLiteral("Read Font data"));
    // Reading goes into the code page table; the international view has none.
    if (CurCodePage == 0) {
        platform::MsgBox(QStringLiteral("Select a code page to read the font data into."), platform::Buttons::Ok,
                         platform::Icon::Information, QStringLiteral("Read Font data"));
        return;
    }
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Read Font Data");
    req.initDir = CommonDlgInitDir;  // wherever the shared dialog last was
    req.filter = QStringLiteral(
        "Font data (*.a)|*.a|Font data (*.asm)|*.asm|Font data (*.cg?)|*.cg?|Font data (*.fn?)|*.fn?|*.*|*.*");
    const platform::FileDialogResult file = platform::CommonDlg(req);
    if (!file.ok || file.path.isEmpty()) return;
    DoEvents();
    ShowStatus(QStringLiteral("Now Reading Font Data..."));
    DlgParam = file.path;
    DlgFlag = true;
    {
        DlgFntRD dlg(MainWin());
        platform::ShowModal(&dlg);
    }
    DoEvents();
    if (DlgFlag) return;
    ShowStatus(QStringLiteral("Rewriting the Font data..."));
    CallHandler(Handlers.DrawShownTable);
}

void MnuToolFontConvertClick() {
    ShowStatus(QStringLiteral("Font Data Convert"));
    DlgFConv dlg(MainWin());
    platform::ShowModal(&dlg);
}

}  // namespace

// Installs the main window's handlers for Save as, Read Font data and Font Convert.
void RegisterFileSaveHandlers() {
    Handlers.MnuFileSave = MnuFileSaveClick;
    Handlers.MnuFileReadFont = MnuFileReadFontClick;
    Handlers.MnuToolFontConvert = MnuToolFontConvertClick;
}

}  // namespace vx
