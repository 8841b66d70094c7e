// The working list of the code page and international set editor: one line
// per table entry, built from the tables, edited line by line and stored back.
//
// A line is a mark ("*" edited, " " as loaded), the entry number as two
// digits and two blanks, then the entry text:
//   code pages          " 01  80h-FFh  Name"  (" 01  " when not registered)
//   international sets  " 00  Name"           (set n is numbered n - 1)
#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// The lowest code a code page may use; the code lists start here.
constexpr int kFirstListCode = 0x20;
constexpr int kCodeListCount = 0x100 - kFirstListCode;

// A name must be at least this long for the registration data file to load
// it again at the next start (shorter lines are skipped there).
constexpr int kMinCodePageName = 4;
constexpr int kMinIntlName = 3;

// Item k of the code lists: " 20h" for k = 0 up to " FFh".
QString CodeListItem(int k);

// Lines of the list, taken from CodePages (1..60) or IntlChars (1..20).
QStringList CodePageListLines();
QStringList IntlCharListLines();

// The line of code page n (1..60) or international set n (1..20) after Set.
QString CodePageLine(int n, int first, int last, const QString &name, bool edited);
QString IntlCharLine(int n, const QString &name, bool edited);

// What a line of the list shows; registered = false for an empty entry.
struct ListLineFields {
    bool registered = false;
    int first = kFirstListCode, last = kFirstListCode;  // code page lines only
    QString name;
};
ListLineFields ParseCodePageLine(const QString &line);
ListLineFields ParseIntlCharLine(const QString &line);

// Why Set refuses an entry.
enum class EntryCheck {
    Ok,
    EmptyName,   // nothing but blanks: refused without a message
    BadRange,    // last below first, equal, or across 80h: refused without a message
    ShortName,   // too short to survive a restart: refused with a message
    BadName,     // refused by the name rule (a line break): refused with a message
};
EntryCheck CheckCodePageEntry(const QString &trimmedName, int first, int last);
EntryCheck CheckIntlCharEntry(const QString &trimmedName);

// The tables written from the list lines (60 code page lines or 20 set lines).
void StoreCodePageList(const QStringList &lines);
void StoreIntlCharList(const QStringList &lines);

}  // namespace vx
