// The registration data file Vemtarix.Dat and the start-up loader that reads
// it together with the settings file.
#pragma once

#include "model/RegDataText.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vx {

// What the loader shows while it runs (the splash window's progress bar and
// message label).
class LoaderUi {
public:
    virtual ~LoaderUi() = default;
    virtual void setProgress(int value) = 0;
    virtual void setMessage(const QString &text) = 0;
};

// Runs the start-up loader: the settings file, then the registration data
// file, both from AppDir. Leaves DlgParam "" on success and "ERR" on failure;
// returns the last stage number, which is the error code on failure.
int RunStartupLoader(LoaderUi &ui);

// True when the last loader run left unread a set of that name (letter case
// ignored) that a recent-file entry names, and no save has rewritten the
// file since.
bool CareerSetIgnoredAtLoad(const QString &setName);
// Tells the user, in one message box, how many sets the loader left unread
// and that a save keeps only the sets read; nothing when none was left.
void ReportIgnoredRomSets();

// The lines of the registration data file for the shared tables; nothing
// when a field that would be written holds a CR or LF.
std::optional<QStringList> BuildRegistrationLines();
// Rewrites AppDir/Vemtarix.Dat whole, with progress on the main window;
// reports a failure in its own message box. Tables holding a CR or LF in
// any field are not written at all: the file stays as it was and the
// failure is reported the same way. Returns false after a failed write, for
// callers that keep their edits marked unsaved then.
bool SaveRegistrationData();

}  // namespace vx
