#include "model/SettingsText.h"

#include "model/Hex.h"
#include "model/PathBytes.h"
#include "model/TextLines.h"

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

// Where a recent file's set name stands, as the reader notes it and the
// writer finds it again: by its entry's order.
EntryPlace careerPlace(int k) { return {'F', k}; }

bool singleDigit2to9(const QString &v) { return v.size() == 1 && v[0] >= '2' && v[0] <= '9'; }

// A recent file's path from where it begins in an entry: white space before
// it goes (an absolute path begins with "/" or a drive letter), blanks only
// after it, so a path keeps a TAB, NEL or no-break space it ends with.
QString careerPath(const QString &entry, int from) {
    qsizetype b = from;
    while (b < entry.size() && entry[b].isSpace()) ++b;
    return TrimBlanks(entry.mid(b));
}

}  // namespace

void ApplySettingsLine(const QString &raw, SettingsValues &v, const PathExists &exists) {
    const QString line = raw.trimmed();
    const int eq = int(line.indexOf('='));
    // The "=" must stand at position 3 or later (counted from 1) and must not be last.
    if (eq < 2 || eq == line.size() - 1) return;
    const QString key = line.left(eq).trimmed().toUpper();
    const QString value = line.mid(eq + 1).trimmed();
    const QString up = value.toUpper();
    if (key == "INTERFACE") {
        if (up == "P") v.ifParallel = 1;
    } else if (key == "RPORT") {
        if (singleDigit2to9(value)) v.rPort = std::uint8_t(value.toInt());
    } else if (key == "PPORT") {
        if (singleDigit2to9(value)) v.pPort = std::uint8_t(value.toInt());
    } else if (key == "BAUD") {
        if (int b = baudFromText(value)) v.baud100 = b;
    } else if (key == "PARITY") {
        if (up == "O" || up == "ODD" || up == "1") v.parity = 1;
        else if (up == "E" || up == "EVEN" || up == "2") v.parity = 2;
    } else if (key == "BITLEN") {
        if (value == "7") v.bitLen = 7;
    } else if (key == "COMMUNICATION") {
        if (up == "XON/XOFF") v.xonXoff = 1;
    } else if (key == "LANGUAGE") {
        if (up == "JPN") v.langJpn = v.langJpnSaved = true;
    } else if (key == "NVCLEARPARAMETER") {
        if (value.size() == 38 && IsHexText(value)) v.nvClearParameter = up;
    } else if (key == "FILE") {
        if (v.careerCount >= kMaxCareer) return;
        // Blanks only around the set name: a name of the registration data
        // file keeps a TAB, NEL or no-break space it begins or ends with.
        // The entry is taken from the line as read, which may end in a path.
        const QString entry = TrimBlanks(raw.mid(raw.indexOf('=') + 1));
        const int p = FindCareerPathSeparator(entry, exists);
        if (p > 1) {
            v.career[v.careerCount].name = TrimBlanks(entry.left(p - 1));
            v.career[v.careerCount].path = careerPath(entry, p);
            ++v.careerCount;
        }
    }
}

int FindCareerPathSeparator(const QString &entry, const PathExists &exists) {
    const int n = int(entry.size());
    const int p1 = int(entry.indexOf(';')) + 1;
    if (!(1 < p1 && p1 < n - 1)) return 0;
    // The path follows the set name and is absolute: a drive-letter path, or
    // an absolute path of this system. Any ";" after the model name's that
    // such a path follows may be the separator: a version name of an
    // earlier release may hold ";" ("V1;X", "V1;/ODD"), and a path may hold
    // ";" of its own ("/a;/b.hex"). The text alone cannot tell these apart;
    // the file system can: the first place whose path names a file is
    // taken. Where none does, the first place stands, so that an entry with
    // a single such place, or whose file is gone, splits as it always has.
    int first = 0;
    for (int p2 = int(entry.indexOf(';', p1)) + 1; p2 > 0; p2 = int(entry.indexOf(';', p2)) + 1) {
        if (!(3 < p2 && p2 < n - 1)) continue;
        // At least two characters of path, as the file will be written
        // again: without the white space before it and the blanks after.
        const QString path = careerPath(entry, p2);
        if (path.size() < 2) continue;
        const bool drive = path.size() >= 3 && path.mid(1, 2) == ":\\";
        const bool absolute = path.startsWith('/');
        if (!drive && !absolute) continue;
        if (!exists) return p2;
        if (exists(path)) return p2;
        if (!first) first = p2;
    }
    return first;
}

bool ReadSettingsFile(const QByteArray &bytes, SettingsValues &v, TextOrigin &origin, const PathExists &exists,
                      const std::function<void()> &perLine) {
    origin = TextOrigin{};
    // Sequence by sequence: a path keeps every byte that names its file.
    const QStringList lines = SplitLines(PathFromBytes(WithoutByteOrderMark(bytes, origin)));
    if (lines.isEmpty() || !HeaderOk(lines[0])) return false;
    const int before = v.careerCount;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (perLine) perLine();
        ApplySettingsLine(lines[i], v, exists);
    }
    for (int k = before; k < v.careerCount; ++k)
        v.career[k].name = SetNameFromPathText(v.career[k].name, careerPlace(k), origin);
    return true;
}

QByteArray BuildSettingsFile(const SettingsValues &v, const QString &date, const QString &time,
                             const TextOrigin &origin) {
    QList<QByteArray> l;
    const auto add = [&l](const QString &line) { l << line.toUtf8(); };
    add(QStringLiteral("Glyphcrafts    Initial set    ") + date + "  " + time);
    add(QStringLiteral("[Set]"));
    if (v.ifParallel == 1) add(QStringLiteral("Interface=P"));
    if (v.pPort != 1) add(QStringLiteral("PPort=") + QString::number(v.pPort, 16).toUpper());
    if (v.rPort != 1) add(QStringLiteral("RPort=") + QString::number(v.rPort, 16).toUpper());
    if (v.baud100 != 192) add(QStringLiteral("Baud=") + QString::number(v.baud100) + "00");
    if (v.parity != 0) add(QStringLiteral("Parity=") + (v.parity == 1 ? "Odd" : "Even"));
    if (v.bitLen != 8) add(QStringLiteral("BitLen=") + QString::number(v.bitLen, 16).toUpper());
    if (v.xonXoff != 0) add(QStringLiteral("Communication=XON/XOFF"));
    if (v.langJpnSaved) add(QStringLiteral("Language=JPN"));
    if (!v.nvClearParameter.isEmpty()) add(QStringLiteral("NvClearParameter=") + v.nvClearParameter);
    add(QString());
    add(QStringLiteral("[Career]"));
    // Each field of a recent file in its own form: the set name as it was
    // read (EncodeEntries), the path as the bytes that name the file.
    QList<EntryText> names;
    for (int k = 0; k < v.careerCount && k < kMaxCareer; ++k) names << EntryText{careerPlace(k), v.career[k].name, true};
    const QList<QByteArray> nameBytes = EncodeEntries(names, origin);
    for (int k = 0; k < names.size(); ++k) l << "File=" + nameBytes[k] + ";" + PathBytes(v.career[k].path);
    return FramedLines(l, origin);
}

}  // namespace vx
