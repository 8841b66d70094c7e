// The Kanji editor's file commands: CG text files of the File menu and the
// 8M CG ROM image of the Tool menu. The formats are in CGText and CG8M; these
// shells ask for the file, show the progress, report failures and reload the
// current code.
#include "kanji/KanjiFiles.h"

#include "core/Common.h"
#include "core/SharedData.h"
#include "model/CG8M.h"
#include "model/CGText.h"
#include "model/WholeFile.h"
#include "kanji/DlgKanji.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QFileInfo>

namespace vx {

namespace {

// The endings below wait with events running, in which another menu item
// could start a second file command; one runs at a time.
bool FileCommandRunning = false;

struct RunOnce {
    bool ok;
    RunOnce() : ok(!FileCommandRunning) { if (ok) FileCommandRunning = true; }
    ~RunOnce() { if (ok) FileCommandRunning = false; }
};

// Shows the shared file dialog; the chosen path, or "" on cancel. The next
// use starts in the folder of the file chosen.
QString AskFile(const char *title, const char *filter, bool save) {
    platform::FileDialogRequest req;
    req.title = QString::fromLatin1(title);
    req.filter = QString::fromLatin1(filter);
    req.initDir = CommonDlgInitDir;
    req.fileName.clear();
    req.save = save;
    const platform::FileDialogResult r = platform::CommonDlg(req);
    if (!r.ok) return {};
    CommonDlgInitDir = QFileInfo(r.path).absolutePath();
    return r.path;
}

// reason: why the system refused a file, shown below the text.
void Error(const char *text, platform::Icon icon, const char *title, const QString &reason = {}) {
    platform::MsgBox(WithReason(QString::fromLatin1(text), reason), platform::Buttons::Ok, icon,
                     QString::fromLatin1(title));
}

// The edit grids are off while a CG text file command runs; at its end
// their enabling is worked out afresh for the code shown then.
class GridsOff {
public:
    explicit GridsOff(DlgKanji &d) : d_(d) { d.HoldGrids(true); }
    ~GridsOff() { restore(); }
    void restore() {
        if (held_) d_.HoldGrids(false);
        held_ = false;
    }

private:
    DlgKanji &d_;
    bool held_ = true;
};

void StartBar(DlgKanji &d) {
    d.PrBCG->setValue(0);
    d.PrBCG->show();
    d.StepProgress(0, true, false);
}

void EndBar(DlgKanji &d) {
    d.PrBCG->hide();
    d.PrBCG->setValue(0);
}

// Progress of the work: the bar at most every ~20 ms. Events run with it
// only while the whole dialog is disabled, so nothing changes the image
// under the work.
CGProgressFn BarSteps(DlgKanji &d) {
    return [&d](int v) { d.StepProgress(v, false, d.Busy()); };
}

Cg8MOptions OptionsOf(const DlgKanji &d) {
    Cg8MOptions o;
    o.pattern6392 = d.MnuToolDataPattern->isChecked();
    o.onlyFontB = d.MnuToolOnlyFontB->isChecked();
    o.ignoreSmall = d.MnuEditIgnore->isChecked();
    return o;
}

void SaveCGText(DlgKanji &d, bool large) {
    RunOnce once;
    if (!once.ok) return;
    const CGTextRange range = CGTextRangeFor(d.FullCode, LanguageDigit(RomPage));
    const QString path = AskFile("Save the CG font data", "CG Font Data (*.cg)|*.cg", true);
    if (path.isEmpty()) return;
    GridsOff grids(d);
    StartBar(d);
    DlgFlag = true;
    const QDateTime now = QDateTime::currentDateTime();
    const QString header = CGTextHeader(large, range.language, HeaderDate(now), HeaderTime(now));
    const WriteResult written = WriteCGTextFile(path, BuildCGText(RomPage, large, range, header, BarSteps(d)));
    if (written) {
        d.PrBCG->setValue(kCGProgressMax);
        DlgFlag = false;
    }
    WaitMs(500);
    if (!written)
        Error(large ? "Failed to save of CG font." : "Failed to storing of CG font.", platform::Icon::Information,
              "ERROR!", written.reason());
    grids.restore();
    EndBar(d);
}

void LoadCGText(DlgKanji &d, bool large) {
    RunOnce once;
    if (!once.ok) return;
    const QString path = AskFile("Load the CG font data", "CG Font Data (*.cg)|*.cg", false);
    if (path.isEmpty()) return;
    DoEvents();
    GridsOff grids(d);
    StartBar(d);
    DlgFlag = true;
    const bool read = ReadCGTextFile(path, RomPage, CGMark, large, BarSteps(d));
    if (read) {
        d.PrBCG->setValue(kCGProgressMax);
        DlgFlag = false;
    }
    WaitMs(500);
    if (!read) Error("Failed to loading of CG font.", platform::Icon::Information, "ERROR!");
    grids.restore();
    EndBar(d);
    d.GetCGData(large ? 1 : 2);
}

// Disables the dialog with the hourglass for an 8M command, and back.
void Busy8M(DlgKanji &d, bool on) {
    if (on) DoEvents();
    d.SetBusy(on);
    SetHourglass(on);
    if (on) WaitMs(500);
}

void Load8M(DlgKanji &d) {
    RunOnce once;
    if (!once.ok) return;
    const QString path = AskFile("Load the CG font file", "CG Font File (*.hex)|*.hex", false);
    if (path.isEmpty()) return;
    Busy8M(d, true);
    d.ROM8M.fillFF();
    StartBar(d);
    const Cg8MOptions opt = OptionsOf(d);
    if (Read8MHexFile(path, d.ROM8M, BarSteps(d))) {
        d.PrBCG->setValue(kCGProgressMax / 2);
        Load8MToCG(d.ROM8M, RomPage, opt, BarSteps(d));
        d.PrBCG->setValue(kCGProgressMax);
        d.GetCGData(0);
        WaitMs(2000);
    } else {
        Error("Failed to open the ROM file.", platform::Icon::Exclamation, "ERROR!!");
    }
    EndBar(d);
    Busy8M(d, false);
}

void Save8M(DlgKanji &d) {
    RunOnce once;
    if (!once.ok) return;
    const QString path = AskFile("Save the CG font file", "CG Font File (*.hex)|*.hex", true);
    if (path.isEmpty()) return;
    Busy8M(d, true);
    d.ROM8M.fillFF();
    StartBar(d);
    CGToRom8M(RomPage, d.ROM8M, OptionsOf(d), BarSteps(d));
    d.PrBCG->setValue(8000);
    if (const WriteResult written = Write8MHexFile(path, d.ROM8M, BarSteps(d))) {
        d.PrBCG->setValue(kCGProgressMax);
        WaitMs(1000);
    } else {
        Error("Failed to make the CG Font file.", platform::Icon::Exclamation, "ERROR!!", written.reason());
    }
    EndBar(d);
    Busy8M(d, false);
}

}  // namespace

void RegisterKanjiFileHandlers() {
    KanjiFileHandlers.MnuFileLoad = [](DlgKanji &d) { LoadCGText(d, true); };
    KanjiFileHandlers.MnuFileLoad16 = [](DlgKanji &d) { LoadCGText(d, false); };
    KanjiFileHandlers.MnuFileSave = [](DlgKanji &d) { SaveCGText(d, true); };
    KanjiFileHandlers.MnuFileSave16 = [](DlgKanji &d) { SaveCGText(d, false); };
    KanjiFileHandlers.MnuToolLoad8M = Load8M;
    KanjiFileHandlers.MnuToolSave8M = Save8M;
}

}  // namespace vx
