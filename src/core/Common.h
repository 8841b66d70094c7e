// Shared services of the program's windows: the status text, waits and
// event runs, the hourglass pointer, text files and the lists that show
// them, the date and time of file headers, the window font, menu captions
// and small text helpers.
#pragma once

#include "model/FileText.h"

#include "model/TextLines.h"
#include "model/WholeFile.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QListWidget;
class QWidget;

namespace vx {

// Writes one blank and the text into panel 1 of the status bar and lets
// pending events run once.
void ShowStatus(const QString &text);
// Where ShowStatus writes: the main window installs its status bar here
// while it exists; without one the text goes nowhere.
void SetStatusSink(std::function<void(const QString &)> sink);
// Waits ms milliseconds on a monotonic clock while events run; ms <= 0
// returns at once without running events.
void WaitMs(int ms);
// Lets pending user-interface events run once.
void DoEvents();
// Called each time just before the program lets pending events run
// (DoEvents, ShowStatus, and each WaitMs that waits); empty in the program.
// Tests act through it at a known point of a running command.
void SetEventsRunHook(std::function<void()> hook);
void SetHourglass(bool on);


// "Dec.15.2026" and "19:17": English month abbreviations whatever the locale.
QString HeaderDate(const QDateTime &t = QDateTime::currentDateTime());
QString HeaderTime(const QDateTime &t = QDateTime::currentDateTime());

// Adds a blank and each line of the text (split as SplitLines does) to
// lines and to the list that shows them, at most maxLines of them, letting
// events run and calling progress (0..100) about every 20 ms. Returns false
// when lines were left out.
bool AddLinesToList(QListWidget *list, QStringList &lines, const QString &text, int maxLines,
                    const std::function<void(int)> &progress = {});
// Fills the start and end code lists of a font source dialog with the codes
// first..last, each as a blank, two digits and "h" (" 8Ah").
void FillCodeLists(QComboBox *start, QComboBox *end, int first, int last);
// Removes the temporaries an interrupted save of Vemtarix.ini or
// Vemtarix.Dat left in dir ("Vemtarix.ini.XXXXXX"); returns how many.
int RemoveStaleSaveTemporaries(const QString &dir);
// "The file is larger than 64 MiB and is not read."
QString TextFileTooLargeText();
// Writes lines in UTF-8, each ended by CR LF, whole or not at all
// (FileBytes of FileText.h with no origin).
WriteResult WriteTextFile(const QString &path, const QStringList &lines);

// A menu item and its caption (UTF-8); a window sets its Japanese captions
// from a table of these.
struct ItemCaption {
    QAction *item;
    const char *text;
};
void SetCaptions(std::initializer_list<ItemCaption> captions);

// The program's window font, "Times New Roman" (a metric-compatible serif
// face where it is not installed) at the given size.
QFont TimesFont(double pt, bool bold = false, bool italic = false);

// A two-digit field: the last two characters of "00" + the digits.
QString Hex2(int v);
// The path of a file beside the program.
QString AppPath(const QString &name);

}  // namespace vx
