#include "core/Common.h"
#include "core/DlgOpen.h"
#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/RegData.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

namespace vx {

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
