#include "core/RegData.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/SharedData.h"

namespace vx {

namespace {

// Reading past the end of a file fails the stage that reads.
struct ReadPastEnd {};

class LineReader {
public:
    explicit LineReader(const QString &text) : lines_(SplitLines(text)) {}
    bool eof() const { return pos_ >= lines_.size(); }
    QString next() {
        if (eof()) throw ReadPastEnd{};
        return lines_[pos_++];
    }

private:
    QStringList lines_;
    qsizetype pos_ = 0;
};

// Section lines compare whole after upper-casing, without trimming.
bool isSection(const QString &line, QLatin1String name) { return line.compare(name, Qt::CaseInsensitive) == 0; }

bool rowLengthOk(int row, qsizetype len) {
    if (row >= 1 && row <= 60) return len % 6 == 0;
    if (row >= 61 && row <= 80) return len % 72 == 0;
    if (row == GeometryRow) return len % 8 == 0;
    if (row == FlagsRow) return len == 4;
    if (row == PresenceRow) return len == 80;
    if (row == VersionLocRow || row == ModelNameLocRow) return len == 8;
    return true;
}

QString str(int n) { return QStringLiteral(" %1").arg(n); }
// A line number as the writer puts it: two decimal digits.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

int LeadingNumber(const QString &s, int base) {
    QString t = s.left(2);
    int i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    int v = 0;
    for (; i < t.size(); ++i) {
        const int d = t[i].isDigit() ? t[i].digitValue()
                      : (t[i].toUpper() >= 'A' && t[i].toUpper() <= 'F') ? t[i].toUpper().unicode() - 'A' + 10
                                                                         : 99;
        if (d >= base) break;
        v = v * base + d;
    }
    return v;
}

int RunStartupLoader(LoaderUi &ui) {
    int stage = 0;
    DlgParam = QStringLiteral("ERR");
    InitLoaded = true;
    Main *m = MainWin();
    try {
        ui.setMessage(QStringLiteral("Now Loading Initial data..."));
        WaitMs(300);

        // ---- settings file, stages 1 to 4 ----
        stage = 1;
        QString text;
        if (ReadTextFile(AppPath("Vemtarix.ini"), text)) {
            LineReader in(text);
            stage = 2;
            if (!HeaderOk(in.next())) return stage;
            stage = 3;
            int progress = 40;
            while (!in.eof()) {
                ui.setProgress(progress);
                if (progress < 60) ++progress;
                ApplySettingsLine(in.next().trimmed());
            }
        }
        stage = 4;
        if (CareerCount > 0) {
            ui.setMessage(QStringLiteral("Career data = ") + str(CareerCount));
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
        if (!ReadTextFile(AppPath("Vemtarix.Dat"), text)) return stage;
        LineReader in(text);

        stage = 12;
        QString cur = in.next();
        if (!HeaderOk(cur)) return stage;
        while (!isSection(cur, QLatin1String("[MODEL]")) && !in.eof()) cur = in.next();

        stage = 13;
        while (!isSection(cur, QLatin1String("[CODE PAGE]")) && !in.eof()) {
            cur = in.next();
            if (cur.size() >= 3 && (cur[0] == 'T' || cur[0] == 'D') && ModelCount < kMaxModels)
                Models[++ModelCount] = cur;
        }
        if (ModelCount == 0) return stage;

        stage = 14;
        ui.setProgress(75);
        DlgFlag = false;
        while (!isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) && !in.eof() && !DlgFlag) {
            cur = in.next();
            if (isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) || cur.size() < 10) continue;
            const int n = LeadingNumber(cur);
            const int first = LeadingNumber(cur.mid(2, 2), 16);
            const int last = LeadingNumber(cur.mid(4, 2), 16);
            if (n < 1 || n > kMaxCodePages) {
                stage = 100 + n;
                DlgFlag = true;
            } else if (first < 0x20 || last <= first) {
                stage = 200 + n;
                DlgFlag = true;
            } else {
                CodePages[n] = cur.mid(2);
                if (m)
                    m->MnuSetCodePage[n]->setText(cur.mid(6) + " (" + cur.mid(2, 2).toUpper() + "h-" +
                                                  cur.mid(4, 2).toUpper() + "h)");
            }
        }
        if (DlgFlag) return stage;

        stage = 15;
        ui.setProgress(80);
        while (!isSection(cur, QLatin1String("[ROM DATA]")) && !in.eof() && !DlgFlag) {
            cur = in.next();
            if (isSection(cur, QLatin1String("[ROM DATA]")) || cur.size() < 5) continue;
            const int n = LeadingNumber(cur);
            if (n >= 1 && n <= kMaxIntlSets) IntlChars[n] = cur.mid(2);
            else {
                stage = 1000 + n;
                DlgFlag = true;
            }
        }
        if (DlgFlag) return stage;

        stage = 16;
        ui.setProgress(85);
        bool inSet = false;
        while (!in.eof() && !DlgFlag) {
            cur = in.next();
            if (cur.size() >= 10 && cur.startsWith(QLatin1String("VERSION="), Qt::CaseInsensitive)) {
                if (RomCount >= kMaxRomSets) break;
                ++RomCount;
                inSet = true;
                ui.setProgress(85 + RomCount / 5);
                RomData[RomCount][0] = cur.mid(8).trimmed();
                cur = in.next();  // the line after a set header is always a row line
            }
            if (cur.size() >= 4 && inSet) {
                const int n = LeadingNumber(cur);
                if (n < 1 || n > 99) {
                    stage = 10000 + n;
                    DlgFlag = true;
                } else {
                    const QString row = cur.mid(2);
                    RomData[RomCount][n] = row;
                    if (!rowLengthOk(n, row.size())) DlgFlag = true;
                }
            }
        }
        if (RomCount == 0 || DlgFlag) return stage;

        stage = 17;
        ui.setMessage(QStringLiteral("ROM Data = ") + str(RomCount));
        WaitMs(500);
        ui.setMessage(QStringLiteral("End of Initialization ..."));
        ui.setProgress(100);
        DlgParam.clear();
    } catch (const ReadPastEnd &) {
        // the stage that read past the end is the error code
    }
    return stage;
}

QStringList BuildRegistrationLines() {
    QStringList l;
    l << QStringLiteral("Glyphcrafts   ROM/Model Data   ") + HeaderDate() + "  " + HeaderTime();
    l << QString() << QStringLiteral("[Model]");
    for (int i = 1; i <= ModelCount; ++i) l << Models[i];
    l << QString() << QStringLiteral("[Code Page]");
    for (int n = 1; n <= kMaxCodePages; ++n)
        if (!CodePages[n].isEmpty()) l << two(n) + CodePages[n];
    l << QString() << QStringLiteral("[International Character]");
    for (int n = 1; n <= kMaxIntlSets; ++n)
        if (!IntlChars[n].isEmpty()) l << two(n) + IntlChars[n];
    l << QString() << QStringLiteral("[ROM Data]");
    for (int s = 1; s <= RomCount; ++s) {
        l << QStringLiteral("Version=") + RomData[s][0];
        for (int r = 1; r < kRomRows; ++r)
            if (!RomData[s][r].isEmpty()) l << two(r) + RomData[s][r];
        l << QString();
    }
    return l;
}

bool SaveRegistrationData() {
    Main *m = MainWin();
    auto progress = [m](int v) {
        if (m) m->PrBar->setValue(v);
    };
    if (m) {
        m->PrBar->setValue(0);
        m->PrBar->show();
    }
    WaitMs(300);
    const QStringList lines = BuildRegistrationLines();
    // The progress steps follow the sections; the file itself is written
    // whole at the end, so a failure keeps the old file.
    for (int i = 1; i <= ModelCount; ++i) progress(i / 2);
    for (int n = 1; n <= kMaxCodePages; ++n) progress(20 + n / 3);
    for (int n = 1; n <= kMaxIntlSets; ++n) progress(50 + n / 2);
    for (int s = 1; s <= RomCount; ++s) progress(60 + s / 2);
    const bool ok = WriteTextFile(AppPath("Vemtarix.Dat"), lines);
    if (ok) progress(100);
    else
        platform::MsgBox(QStringLiteral("Failed to saving the data in the file."), platform::Buttons::Ok,
                         platform::Icon::Information, QStringLiteral("Failed"));
    WaitMs(500);
    if (m) {
        m->PrBar->hide();
        m->PrBar->setValue(0);
    }
    return ok;
}

}  // namespace vx
