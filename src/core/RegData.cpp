#include "core/RegData.h"

#include "core/Common.h"
#include "core/CommandGuard.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "model/RegDataText.h"
#include "model/WholeFile.h"

#include <QApplication>

namespace vx {

namespace {

// The number with one blank in front of it.
QString WithLeadingBlank(int n) { return QStringLiteral(" %1").arg(n); }

int ignoredRomSets = 0;
// The set names of the recent-file entries whose set the loader left unread.
QStringList ignoredCareerSets;

// Each shared registration table with its field in t: f(global, field).
template <class F>
void PairTables(RegistrationTables &t, F &&f) {
    f(Models, t.models), f(ModelCount, t.modelCount), f(CodePages, t.codePages), f(IntlChars, t.intlChars);
    f(RomData, t.romData), f(RomCount, t.romCount);
}

RegistrationTables CurrentTables() {
    RegistrationTables t;
    PairTables(t, [](const auto &global, auto &field) { field = global; });
    return t;
}

}  // namespace

int RunStartupLoader(LoaderUi &ui) {
    int stage = 0;
    DlgParam = QStringLiteral("ERR");
    InitLoaded = true;
    ignoredRomSets = 0;
    ignoredCareerSets.clear();
    Main *m = MainWin();
    ui.setMessage(QStringLiteral("Now Loading Initial data..."));
    WaitMs(300);

    // ---- settings file, stages 1 to 4 ----
    stage = 1;
    QByteArray bytes;
    const QString ini = AppPath("Vemtarix.ini");
    if (!ReadFileBytes(ini, bytes)) {
        // No file is no error: the defaults stand. Anything else under
        // its name that cannot be read whole (a read that fails, a file
        // the user may not read, a FIFO, a folder, a device) is a read
        // failure of the settings stages, which keeps the SYSTEM ERROR
        // state and so leaves the file as it is at exit.
        if (!NoFileAtPath(ini)) return stage = 3;
    } else {
        // Stage 2 is the header, the only one that can fail; stage 3
        // reads the lines after it.
        stage = 2;
        int progress = 40;
        if (!LoadSettings(bytes, [&] {
                ui.setProgress(progress);
                if (progress < 60) ++progress;
            }))
            return stage;
    }
    stage = 4;
    if (CareerCount > 0) {
        ui.setMessage(QStringLiteral("Career data = ") + WithLeadingBlank(CareerCount));
        for (int k = 0; k < CareerCount; ++k) {
            ui.setProgress(61 + k);
            if (m) ShowCareerItem(k);
            WaitMs(100);
        }
        if (m) m->SepaFCareer->setVisible(true);
    }

    // ---- registration data file, stages 11 to 17 ----
    stage = 11;
    ui.setProgress(70);
    ui.setMessage(QStringLiteral("Now Loading ROM Data ..."));
    if (!ReadFileBytes(AppPath("Vemtarix.Dat"), bytes)) return stage;
    FileLines dat(bytes);
    RegistrationTables tables = CurrentTables();
    RegistrationReadHooks hooks;
    hooks.progress = [&ui](int v) { ui.setProgress(v); };
    hooks.codePage = [m](int n, const QString &caption) {
        if (m) m->MnuSetCodePage[n]->setText(CaptionText(caption));
    };
    hooks.ignoredSet = [](const QString &name) {
        for (int k = 0; k < CareerCount; ++k)
            if (Career[k].name.compare(name, Qt::CaseInsensitive) == 0 &&
                !ignoredCareerSets.contains(Career[k].name, Qt::CaseInsensitive))
                ignoredCareerSets << Career[k].name;
    };
    const RegistrationRead read = ReadRegistrationText(dat, tables, hooks);
    RegDataOrigin = dat.origin();
    PairTables(tables, [](auto &global, const auto &field) { global = field; });
    ignoredRomSets = read.ignoredSets;
    if (read.sectionsChecked) DlgFlag = read.faulted;
    stage = read.stage;
    if (!read.ok) return stage;

    stage = 17;
    ui.setMessage(QStringLiteral("ROM Data = ") + WithLeadingBlank(RomCount));
    WaitMs(500);
    ui.setMessage(QStringLiteral("End of Initialization ..."));
    ui.setProgress(100);
    DlgParam.clear();
    return stage;
}

bool CareerSetIgnoredAtLoad(const QString &setName) {
    return ignoredCareerSets.contains(setName, Qt::CaseInsensitive);
}

void ReportIgnoredRomSets() {
    if (ignoredRomSets <= 0) return;
    const QString text =
        ignoredRomSets == 1
            ? QStringLiteral("Vemtarix.Dat holds %1 ROM data sets, but only %2 can be used. The first %2 were read; "
                             "the other one was ignored.\r\n\r\nA save of the registration data keeps only the "
                             "first %2 sets: the other one is then gone from the file.")
                  .arg(kMaxRomSets + 1)
                  .arg(kMaxRomSets)
            : QStringLiteral("Vemtarix.Dat holds %1 ROM data sets, but only %2 can be used. The first %2 were read; "
                             "the other %3 were ignored.\r\n\r\nA save of the registration data keeps only the "
                             "first %2 sets: the other %3 are then gone from the file.")
                  .arg(kMaxRomSets + ignoredRomSets)
                  .arg(kMaxRomSets)
                  .arg(ignoredRomSets);
    platform::MsgBox(text, platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("ROM Data"));
}

std::optional<QStringList> BuildRegistrationLines() { return BuildRegistrationLines(CurrentTables(), HeaderDate(), HeaderTime()); }

bool SaveRegistrationData() {
    // Its waits let events run; the editor that saves takes nothing meanwhile.
    CommandGuard guard(QApplication::activeModalWidget());
    Main *m = MainWin();
    auto progress = [m](int v) {
        if (m) m->PrBar->setValue(v);
    };
    if (m) {
        m->PrBar->setValue(0);
        m->PrBar->show();
    }
    WaitMs(300);
    const std::optional<QStringList> lines = BuildRegistrationLines();
    // The progress steps follow the sections; the file itself is written
    // whole at the end, so a failure keeps the old file.
    for (int i = 1; i <= ModelCount; ++i) progress(i / 2);
    for (int n = 1; n <= kMaxCodePages; ++n) progress(20 + n / 3);
    for (int n = 1; n <= kMaxIntlSets; ++n) progress(50 + n / 2);
    for (int s = 1; s <= RomCount; ++s) progress(60 + s / 2);
    WriteResult written;
    const bool ok = lines && (written = WriteWholeFile(AppPath("Vemtarix.Dat"), RegistrationFileBytes(*lines, RegDataOrigin)));
    if (ok) {
        // The file now holds the registered sets and no more: a set the
        // loader left unread is gone from it, and a recent-file entry of
        // such a set is one whose set is not registered.
        ignoredRomSets = 0;
        ignoredCareerSets.clear();
        progress(100);
    } else
        platform::MsgBox(WithReason(QStringLiteral("Failed to saving the data in the file."), written.reason()),
                         platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("Failed"));
    WaitMs(500);
    if (m) {
        m->PrBar->hide();
        m->PrBar->setValue(0);
    }
    return ok;
}

}  // namespace vx
