#include "core/Settings.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/SharedData.h"

#include <QDir>

namespace vx {

namespace {
int baudFromText(const QString &v) {
    static const struct { int baud; const char *forms[3]; } table[] = {
        {3, {"300", "3", nullptr}},           {6, {"600", "6", nullptr}},
        {12, {"1200", "1,200", "12"}},        {24, {"2400", "2,400", "24"}},
        {48, {"4800", "4,800", "48"}},        {96, {"9600", "9,600", "96"}},
        {144, {"14400", "14,400", "144"}},    {192, {"19200", "19,200", "192"}},
        {288, {"28800", "28,800", "288"}},    {384, {"38400", "38,400", "384"}},
        {576, {"57600", "57,600", "576"}},    {1152, {"115200", "115,200", "1152"}},
    };
    for (const auto &e : table)
        for (const char *f : e.forms)
            if (f && v == QLatin1String(f)) return e.baud;
    return 0;
}

bool singleDigit2to9(const QString &v) { return v.size() == 1 && v[0] >= '2' && v[0] <= '9'; }

}  // namespace

void ApplySettingsLine(const QString &raw) {
    const QString line = raw.trimmed();
    const int eq = int(line.indexOf('='));
    // The "=" must stand at position 3 or later (counted from 1) and must not be last.
    if (eq < 2 || eq == line.size() - 1) return;
    const QString key = line.left(eq).trimmed().toUpper();
    const QString value = line.mid(eq + 1).trimmed();
    const QString up = value.toUpper();
    if (key == "INTERFACE") {
        if (up == "P") IfParallel = 1;
    } else if (key == "RPORT") {
        if (singleDigit2to9(value)) RPort = Byte(value.toInt());
    } else if (key == "PPORT") {
        if (singleDigit2to9(value)) PPort = Byte(value.toInt());
    } else if (key == "BAUD") {
        if (int b = baudFromText(value)) Baud100 = b;
    } else if (key == "PARITY") {
        if (up == "O" || up == "ODD" || up == "1") Parity = 1;
        else if (up == "E" || up == "EVEN" || up == "2") Parity = 2;
    } else if (key == "BITLEN") {
        if (value == "7") BitLen = 7;
    } else if (key == "COMMUNICATION") {
        if (up == "XON/XOFF") XonXoff = 1;
    } else if (key == "LANGUAGE") {
        if (up == "JPN") LangJpn = LangJpnSaved = true;
    } else if (key == "NVCLEARPARAMETER") {
        if (value.size() == 38 && IsHexText(value)) NvClearParameter = up;
    } else if (key == "FILE") {
        if (CareerCount >= kMaxCareer) return;
        const int p = FindCareerPathSeparator(value);
        if (p > 1) {
            Career[CareerCount].name = value.left(p - 1).trimmed();
            Career[CareerCount].path = value.mid(p).trimmed();
            ++CareerCount;
        }
    }
}

int FindCareerPathSeparator(const QString &entry) {
    const int n = int(entry.size());
    const int p1 = int(entry.indexOf(';')) + 1;
    if (!(1 < p1 && p1 < n - 1)) return 0;
    const int p2 = int(entry.indexOf(';', p1)) + 1;
    if (!(3 < p2 && p2 < n - 1)) return 0;
    const QString path = entry.mid(p2).trimmed();
    // A drive-letter path, or an absolute path of this system.
    const bool drive = path.size() >= 3 && path.mid(1, 2) == ":\\";
    const bool absolute = path.startsWith('/');
    if (!drive && !absolute) return 0;
    return p2;
}

QStringList BuildSettingsLines() {
    QStringList l;
    l << QStringLiteral("Glyphcrafts    Initial set    ") + HeaderDate() + "  " + HeaderTime();
    l << QStringLiteral("[Set]");
    if (IfParallel == 1) l << QStringLiteral("Interface=P");
    if (PPort != 1) l << QStringLiteral("PPort=") + QString::number(PPort, 16).toUpper();
    if (RPort != 1) l << QStringLiteral("RPort=") + QString::number(RPort, 16).toUpper();
    if (Baud100 != 192) l << QStringLiteral("Baud=") + QString::number(Baud100) + "00";
    if (Parity != 0) l << QStringLiteral("Parity=") + (Parity == 1 ? "Odd" : "Even");
    if (BitLen != 8) l << QStringLiteral("BitLen=") + QString::number(BitLen, 16).toUpper();
    if (XonXoff != 0) l << QStringLiteral("Communication=XON/XOFF");
    if (LangJpnSaved) l << QStringLiteral("Language=JPN");
    if (!NvClearParameter.isEmpty()) l << QStringLiteral("NvClearParameter=") + NvClearParameter;
    l << QString();
    l << QStringLiteral("[Career]");
    for (int k = 0; k < CareerCount; ++k) l << QStringLiteral("File=") + Career[k].name + ";" + Career[k].path;
    return l;
}

bool SaveSettings() { return WriteTextFile(AppPath("Vemtarix.ini"), BuildSettingsLines()); }

void ShowCareerItem(int k) {
    Main *m = MainWin();
    QAction *a = m->MnuFileCareer[k];
    a->setText(QStringLiteral("&%1) ").arg(k) + Career[k].name);
    a->setVisible(true);
}

void UpdateCareer() {
    if (RomFileName.isEmpty()) return;
    Main *m = MainWin();
    ShowStatus(QStringLiteral("Renewing Career Data..."));
    for (QAction *a : m->MnuFileCareer) a->setVisible(false);
    const CareerEntry fresh{RomData[CurRom][0], RomFileName};
    if (CareerCount == 0) {
        Career[0] = fresh;
        CareerCount = 1;
    } else {
        int j = -1;
        for (int i = 0; i < CareerCount; ++i) {
            // Set names compare without case; paths as the file system does.
            if (Career[i].name.compare(fresh.name, Qt::CaseInsensitive) == 0 && Career[i].path == fresh.path) {
                j = i;
                break;
            }
        }
        if (j < 0) {
            const int last = std::min<int>(CareerCount, kMaxCareer - 1);
            for (int i = last; i > 0; --i) Career[i] = Career[i - 1];
            Career[0] = fresh;
            CareerCount = Byte(std::min<int>(CareerCount + 1, kMaxCareer));
        } else if (j > 0) {
            for (int i = j; i > 0; --i) Career[i] = Career[i - 1];
            Career[0] = fresh;
        }
    }
    m->SepaFCareer->setVisible(true);
    for (int k = 0; k < CareerCount; ++k) ShowCareerItem(k);
    WaitMs(300);
    ShowStatus(QStringLiteral("Completed!"));
}

void ClearCareer() {
    Main *m = MainWin();
    for (QAction *a : m->MnuFileCareer) a->setVisible(false);
    for (auto &e : Career) e = {};
    m->SepaFCareer->setVisible(false);
    CareerCount = 0;
    if (!Starting) ShowStatus(QStringLiteral("Career data cleared."));
}

bool UnloadMain() {
    Main *m = MainWin();
    if (RomEdited) {
        if (platform::MsgBox(QStringLiteral("The fonts is edited. Exiting this software?"), platform::Buttons::YesNo,
                             platform::Icon::Information, QStringLiteral("Exit")) != platform::Answer::Yes)
            return false;
        RomEdited = false;
    }
    m->hide();
    DoEvents();
    // The Set menu is disabled only in the SYSTEM ERROR state, which keeps the
    // settings file as it was.
    if (m->MnuSet->menuAction()->isEnabled()) SaveSettings();  // a failure is ignored
    return true;
}

}  // namespace vx
