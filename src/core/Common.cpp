#include "core/Common.h"

#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QThread>

namespace vx {

void DoEvents() { QApplication::processEvents(QEventLoop::AllEvents); }

void ShowStatus(const QString &text) {
    if (Main *m = MainWin()) m->StBar->panel1->setText(" " + text);
    DoEvents();
}

void WaitMs(int ms) {
    if (ms <= 0) return;
    const qint64 end = platform::ScaledMs(ms);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < end) {
        DoEvents();
        const qint64 left = end - t.elapsed();
        if (left > 0) QThread::msleep(std::min<qint64>(left, 5));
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

QStringList SplitLines(const QString &text) {
    QStringList out;
    const int n = int(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            out << text.mid(start, i - start);
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) out << text.mid(start);
    return out;
}

bool ReadTextFile(const QString &path, QString &out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    if (f.error() != QFile::NoError) return false;
    out = QString::fromUtf8(b);
    return true;
}

bool WriteTextFile(const QString &path, const QStringList &lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray b;
    for (const QString &l : lines) {
        b += l.toUtf8();
        b += "\r\n";
    }
    if (f.write(b) != b.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool HeaderOk(const QString &line) { return line.size() >= 11 && line.left(11).toUpper() == "GLYPHCRAFTS"; }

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
