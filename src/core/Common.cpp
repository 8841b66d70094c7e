#include "core/Common.h"

#include "core/Main.h"
#include "core/RomWriters.h"
#include "core/SharedData.h"
#include "model/WholeFile.h"
#include "platform/Platform.h"

#include <QApplication>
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
std::function<void()> g_eventsRunHook;
void EventsAboutToRun() {
    if (g_eventsRunHook) g_eventsRunHook();
}
}  // namespace

void SetEventsRunHook(std::function<void()> hook) { g_eventsRunHook = std::move(hook); }

void DoEvents() {
    EventsAboutToRun();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void ShowStatus(const QString &text) {
    if (Main *m = MainWin()) m->SetStatusText(" " + text);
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
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
        batch << QLatin1Char(' ') + text.mid(start, end - start);
        ++shown;
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n')) ++end;
        start = end + 1;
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
    for (QLabel *l : {m->LblROMFile, m->LblModelName, m->LblROMVersion, m->LblCodePage}) l->setText("-----");
    m->LblFontType->setText("Font A");
    m->LblFontSize->setText("(xx x yy)");
    FontType = 0;
    CurCodePage = 0;
    SelCell = 0;
    CurRom = 0;
    m->CmdNextIN->hide();
    m->CmdBackIN->hide();
    for (int i = 0; i < 8; ++i) m->LblCodeH[i]->setText(QString::number(i, 16).toUpper() + "0h");
    m->PrBar->setValue(5);
    for (int i = 0; i < 16; ++i) m->LblCodeL[i]->setText(QString::number(i, 16).toUpper());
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

}  // namespace vx
