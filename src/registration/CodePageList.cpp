/*
 * Converts between the tables CodePages and IntlChars and the text lines the editor shows. Lines
 * are built from the tables, rebuilt for a single entry after Set, parsed back into fields by
 * fixed columns, checked, and finally written back to the tables by the same columns. Lines and
 * table entries relate only through these column positions, so the builders and the parsers have
 * to change together.
 */
#include "registration/CodePageList.h"

#include "core/SharedData.h"
#include "model/NameRule.h"

namespace vx {

namespace {
// two gives the last two decimal digits with a leading zero, e.g. 7 -> "07"; hex2 gives two
// upper-case hex digits, e.g. 8 -> 108h -> "08".
QString two(int n) { return QString::number(n + 100).right(2); }
QString hex2(int v) { return QString::number(v + 0x100, 16).right(2).toUpper(); }
QChar mark(bool edited) { return edited ? QLatin1Char('*') : QLatin1Char(' '); }

// Columns of a line (0-based): number, entry text, and in code page lines
// the first code, the last code and the name.
constexpr int kTextCol = 5;
// In " 01  80h-FFh  Name" the first code starts at column 5, the last code at 9 and the name at
// 14.
constexpr int kFirstCol = 5, kLastCol = 9, kNameCol = 14;

int codeAt(const QString &line, int col) {
    bool ok = false;
    const int v = line.mid(col, 2).trimmed().toInt(&ok, 16);
    // A field that is not hex, or lies below 20h, reads as 20h, so the combo index the editor
    // derives from it is never negative.
    return ok && v >= kFirstListCode ? v : kFirstListCode;
}
}  // namespace

QString CodeListItem(int k) { return QLatin1Char(' ') + hex2(kFirstListCode + k) + QLatin1Char('h'); }

QStringList CodePageListLines() {
    QStringList lines;
    for (int n = 1; n <= kMaxCodePages; ++n) {
        const QString &e = CodePages[n];
        // An empty entry is the five characters of mark, number and blanks.
        QString line = QLatin1Char(' ') + two(n) + QStringLiteral("  ");
        if (!e.isEmpty())
            line += e.left(2) + QStringLiteral("h-") + e.mid(2, 2) + QStringLiteral("h  ") +
                    e.mid(4);
        lines << line;
    }
    return lines;
}

QStringList IntlCharListLines() {
    QStringList lines;
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        lines << QLatin1Char(' ') + two(n - 1) + QStringLiteral("  ") + IntlChars[n];
    }
    return lines;
}

QString CodePageLine(int n, int first, int last, const QString &name, bool edited) {
    return mark(edited) + two(n) + QStringLiteral("  ") + hex2(first) + QStringLiteral("h-") + hex2(last) +
           QStringLiteral("h  ") + name;
}

QString IntlCharLine(int n, const QString &name, bool edited) {
    return mark(edited) + two(n - 1) + QStringLiteral("  ") + name;
}

ListLineFields ParseCodePageLine(const QString &line) {
    ListLineFields f;
    // A line of five characters or fewer is an empty entry's line; any longer line counts as
    // registered.
    if (line.size() <= kTextCol) return f;
    f.registered = true;
    f.first = codeAt(line, kFirstCol);
    f.last = codeAt(line, kLastCol);
    f.name = line.mid(kNameCol);
    return f;
}

ListLineFields ParseIntlCharLine(const QString &line) {
    ListLineFields f;
    if (line.size() <= kTextCol) return f;
    f.registered = true;
    f.name = line.mid(kTextCol);
    return f;
}

EntryCheck CheckCodePageEntry(const QString &trimmedName, int first, int last) {
    if (trimmedName.isEmpty()) return EntryCheck::EmptyName;
    // A range lies inside one half of the code table and holds at least two
    // codes; the start-up loader stops on anything else.
    if (last <= first || (first < 0x80 && last >= 0x80)) return EntryCheck::BadRange;
    // The name rule is checked before the length, so a short name containing a line break gets the
    // name-rule message, not the length message.
    if (!NameFits(NameKind::CodePage, trimmedName)) return EntryCheck::BadName;
    if (trimmedName.size() < kMinCodePageName) return EntryCheck::ShortName;
    return EntryCheck::Ok;
}

EntryCheck CheckIntlCharEntry(const QString &trimmedName) {
    if (trimmedName.isEmpty()) return EntryCheck::EmptyName;
    if (!NameFits(NameKind::IntlSet, trimmedName)) return EntryCheck::BadName;
    if (trimmedName.size() < kMinIntlName) return EntryCheck::ShortName;
    return EntryCheck::Ok;
}

void StoreCodePageList(const QStringList &lines) {
    for (int n = 1; n <= kMaxCodePages; ++n) {
        // Lines missing from the end of the list clear the remaining entries.
        const QString line = n <= lines.size() ? lines[n - 1] : QString();
        // The mark, number, "h" and "-" are dropped: " 01  80h-FFh  Name" is stored as "80FFName",
        // the form CodePageListLines reads back.
        CodePages[n] = line.size() > kTextCol
                           ? line.mid(kFirstCol, 2) + line.mid(kLastCol, 2) + line.mid(kNameCol)
                           : QString();
    }
}

void StoreIntlCharList(const QStringList &lines) {
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        const QString line = n <= lines.size() ? lines[n - 1] : QString();
        // Only the text from column 5 is kept, so the displayed number (n - 1) never reaches the
        // table.
        IntlChars[n] = line.size() > kTextCol ? line.mid(kTextCol) : QString();
    }
}

}  // namespace vx
