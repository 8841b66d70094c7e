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
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace vx {

namespace {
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
    const int scaled = platform::ScaledMs(ms);
    if (scaled <= 0) return;
    // One timer per wait: the thread sleeps until an event or the timer's
    // end arrives, and events run as they come.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(scaled);
    while (end.isActive()) {
        EventsAboutToRun();
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void SetHourglass(bool on) {
    if (on) {
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

namespace {

// The frame the window manager drew round the last placed window that had
// one: a window not yet framed is expected to get the same.
QMargins g_lastFrame;

QMargins FrameMargins(const QWidget *w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

QRect AvailableArea(const QWidget *w) {
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Where a frame of that size stands: in the middle of the area, and on an
// axis where it is larger than the area, at the area's start.
QPoint FramePlace(QSize frame, const QRect &area) {
    QRect r(QPoint(0, 0), frame);
    r.moveCenter(area.center());
    return {std::max(r.left(), area.left()), std::max(r.top(), area.top())};
}

// Puts a window's frame where it stands on the area. A shown window's
// frame is known; one not yet shown is expected to get the frame of the last
// framed window (none before the first). A window's place names its frame's
// top left corner: the toolkit keeps it so for a window not yet made; for one
// made but not shown the window manager is asked to put the frame there when
// it maps the window.
void PlaceFrame(QWidget *window) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return;
    QWindow *handle = window->windowHandle();
    const bool mapped = handle && handle->isVisible();
    // A platform may know the frame of a window it has made but not shown.
    QMargins margins = handle ? FrameMargins(window) : QMargins();
    if (margins.isNull() && !mapped) margins = g_lastFrame;
    const QPoint at = FramePlace(window->size().grownBy(margins), area);
    window->move(at);
    if (!mapped && handle && window->testAttribute(Qt::WA_WState_Created)) handle->setFramePosition(at);
}

// Watches a window placed before its show. Its show event, which comes once
// its size is final and right before the window system is asked to show it,
// places it once more: a resize on the way (a layout settling) has asked for
// the window's own place, not its frame's. Then, once the window manager has
// framed it, the frame's size is known: a frame that does not stand where a
// frame of its size is placed (its margins differ from those expected) is
// placed once more, and the watch ends; the user may move the window where
// they like. With no window manager no frame comes and nothing more happens.
class FramedPlacement : public QObject {
public:
    explicit FramedPlacement(QWidget *window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("vxFramedPlacement"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o != window_) return false;
        if (e->type() == QEvent::Show) {
            PlaceFrame(window_);
        } else if (e->type() == QEvent::Hide) {
            end();
        } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Paint) &&
                   window_->windowHandle() && window_->windowHandle()->isExposed()) {
            // Exposed: mapped, so framed by then if a window manager frames
            // it; the frame read earlier would be none, and kept so.
            const QMargins m = FrameMargins(window_);
            if (!m.isNull()) {
                g_lastFrame = m;
                const QRect area = AvailableArea(window_);
                const QRect frame = window_->frameGeometry();
                if (!area.isEmpty()) {
                    const QPoint at = FramePlace(frame.size(), area);
                    if (frame.topLeft() != at) window_->move(at);
                }
                end();
            }
        }
        return false;
    }

private:
    void end() {
        window_->removeEventFilter(this);
        deleteLater();
    }
    QWidget *window_;
};

}  // namespace

void CentreOnScreen(QWidget *window) {
    PlaceFrame(window);
    QWindow *handle = window->windowHandle();
    if (handle && handle->isVisible()) return;
    if (!window->findChild<QObject *>(QStringLiteral("vxFramedPlacement"), Qt::FindDirectChildrenOnly))
        new FramedPlacement(window);
}

QString HeaderDate(const QDateTime &t) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(t.date(), QStringLiteral("MMM.dd.yyyy"));
}

QString HeaderTime(const QDateTime &t) { return t.time().toString(QStringLiteral("HH:mm")); }

bool AddLinesToList(QListWidget *list, const QString &text, int maxLines, const std::function<void(int)> &progress) {
    QElapsedTimer since;
    since.start();
    QStringList batch;
    const qsizetype n = text.size();
    qsizetype start = 0;
    int shown = 0;
    auto flush = [&] {
        list->addItems(batch);
        batch.clear();
    };
    while (start < n && shown < maxLines) {
        batch << QLatin1Char(' ') + NextLine(text, start).toString();
        ++shown;
        // Let the window breathe about every 20 ms, not per line.
        if (since.elapsed() >= 20) {
            flush();
            if (progress) progress(int(100 * start / std::max<qsizetype>(n, 1)));
            DoEvents();
            since.restart();
        }
    }
    flush();
    return start >= n;
}

void FillCodeLists(QComboBox *start, QComboBox *end, int first, int last) {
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
    const QFileInfoList entries = QDir(dir).entryInfoList({QStringLiteral("Vemtarix.*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &e : entries)
        if (!e.isSymLink() && pattern.match(e.fileName()).hasMatch() && QFile::remove(e.absoluteFilePath())) ++removed;
    return removed;
}

QString TextFileTooLargeText() {
    return QStringLiteral("The file is larger than %1 MiB and is not read.").arg(kTextFileLimit >> 20);
}

WriteResult WriteTextFile(const QString &path, const QStringList &lines, const TextOrigin &origin) {
    return WriteWholeFile(path, FileBytes(lines, origin));
}

QFont TimesFont(double pt, bool bold, bool italic) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString Hex2(int v) { return (QStringLiteral("00") + QString::number(v, 16).toUpper()).right(2); }

QString AppPath(const QString &name) { return AppDir + "/" + name; }


}  // namespace vx
