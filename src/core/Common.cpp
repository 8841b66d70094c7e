/*
 * Carries out the shared window services of Common.h. Status text and event runs go through two
 * hooks that the program installs: a status sink, and an events-run hook that DoEvents, ShowStatus
 * and each looping WaitMs call just before events run. The rest are separate helpers for text
 * lists, file header stamps, leftover save temporaries, fonts and hex fields.
 */
#include "core/Common.h"

#include "core/SharedData.h"
#include "model/WholeFile.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

namespace vx {

namespace {
// Both hooks stay empty until they are set; while empty, status text is dropped and no call is
// made before events run.
std::function<void()> g_eventsRunHook;
std::function<void(const QString &)> g_statusSink;
void EventsAboutToRun() {
    if (g_eventsRunHook) g_eventsRunHook();
}
}  // namespace

void SetEventsRunHook(std::function<void()> hook) { g_eventsRunHook = std::move(hook); }
void SetStatusSink(std::function<void(const QString &)> sink) { g_statusSink = std::move(sink); }

void DoEvents() {
    EventsAboutToRun();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void ShowStatus(const QString &text) {
    if (g_statusSink) g_statusSink(" " + text);
    DoEvents();
}

void WaitMs(int ms) {
    if (ms <= 0) return;
    // The platform may scale the wait down to zero, and then WaitMs returns without running
    // events, just as it does for ms <= 0.
    const int scaled = platform::ScaledMs(ms);
    if (scaled <= 0) return;
    // One timer per wait: the thread sleeps until an event or the timer's
    // end arrives, and events run as they come.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(scaled);
    // A single-shot timer stops being active once its timeout has been delivered by processEvents,
    // so this loop ends on the first event run after the time is up.
    while (end.isActive()) {
        EventsAboutToRun();
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void SetHourglass(bool on) {
    if (on) {
        // Overrides do not stack here: a second SetHourglass(true) pushes nothing, and
        // SetHourglass(false) pops every override, including ones pushed elsewhere.
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

QString HeaderDate(const QDateTime &t) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(t.date(), QStringLiteral("MMM.dd.yyyy"));
}

QString HeaderTime(const QDateTime &t) { return t.time().toString(QStringLiteral("HH:mm")); }

bool AddLinesToList(QListWidget *list, QStringList &lines, const QString &text, int maxLines,
                    const std::function<void(int)> &progress) {
    QElapsedTimer since;
    since.start();
    QStringList batch;
    const qsizetype n = text.size();
    qsizetype start = 0;
    int shown = 0;
    auto flush = [&] {
        lines += batch;
        list->addItems(batch);
        batch.clear();
    };
    // NextLine moves start past each line it returns, so the loop ends at the end of the text or
    // after maxLines lines, whichever comes first.
    while (start < n && shown < maxLines) {
        batch << QLatin1Char(' ') + NextLine(text, start).toString();
        ++shown;
        // Let the window breathe about every 20 ms, not per line.
        if (since.elapsed() >= 20) {
            flush();
            // The percentage counts characters consumed: start 500 of n 2000 gives 25.
            if (progress) progress(int(100 * start / std::max<qsizetype>(n, 1)));
            DoEvents();
            since.restart();
        }
    }
    flush();
    // Only true when the whole text was consumed; the maxLines cut leaves start below n.
    return start >= n;
}

void FillCodeLists(QComboBox *start, QComboBox *end, int first, int last) {
    // If first is greater than last, neither list gets any items.
    for (int c = first; c <= last; ++c) {
        const QString item = QLatin1Char(' ') + Hex2(c) + QLatin1Char('h');
        start->addItem(item);
        end->addItem(item);
    }
}

void SetCaptions(std::initializer_list<ItemCaption> captions) {
    for (const ItemCaption &c : captions) c.item->setText(QString::fromUtf8(c.text));
}

int RemoveStaleSaveTemporaries(const QString &dir) {
    // A save writes "<name>.XXXXXX" beside the file and renames it over the
    // file at the end; one killed in between leaves that temporary behind.
    // Only one copy of the program runs per folder, so at start-up none of
    // these belongs to a save still running.
    static const QRegularExpression pattern(QStringLiteral("^Vemtarix\\.(ini|Dat)\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    // The wildcard picks candidates and the exact pattern then decides; symbolic links are never
    // removed.
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("Vemtarix.*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &e : entries)
        if (!e.isSymLink() && pattern.match(e.fileName()).hasMatch() && QFile::remove(e.absoluteFilePath())) ++removed;
    return removed;
}

QString TextFileTooLargeText() {
    // The shift turns the limit from bytes into whole MiB.
    return QStringLiteral("The file is larger than %1 MiB and is not read.").arg(kTextFileLimit >> 20);
}

WriteResult WriteTextFile(const QString &path, const QStringList &lines) {
    return WriteWholeFile(path, FileBytes(lines));
}

QFont TimesFont(double pt, bool bold, bool italic) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// For example, 10 gives "A", then "00A", then "0A"; 300 gives "12C", so only "2C" is kept.
QString Hex2(int v) { return (QStringLiteral("00") + QString::number(v, 16).toUpper()).right(2); }

QString AppPath(const QString &name) { return AppDir + "/" + name; }


}  // namespace vx
