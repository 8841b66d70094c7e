// What a name typed into the registration editors may hold, and how outside
// text is shown as the caption of a menu item, tab or button.
#pragma once

#include <QString>

namespace vx {

// The names kept in the registration data file. A ROM data set name is the
// model name, ";" and the version name.
enum class NameKind { Model, Version, CodePage, IntlSet, RomDataSet };

enum class NameFault {
    None,
    LineBreak,  // a viewer would show it as two lines; CR or LF would split its line of the data file
    Separator,  // ";" in a name that stands in a ";"-separated field
};

// True when the text holds a line break of any kind: CR, LF, VT, FF, NEL
// (U+0085), LINE SEPARATOR (U+2028) or PARAGRAPH SEPARATOR (U+2029).
bool HoldsLineBreak(const QString &text);

// What keeps a name of that kind from being stored: a line break in any
// name; ";" in a model or version name, because the set name "model;version"
// and the recent-file entries "model;version;path" are split at it. A ROM
// data set name holds its one ";" by design; its parts are checked as model
// and version names where they are typed. A line break is reported first.
NameFault CheckName(NameKind kind, const QString &name);
inline bool NameFits(NameKind kind, const QString &name) { return CheckName(kind, name) == NameFault::None; }

// The message, one per kind, shown when a name of that kind is refused, and
// the title of its box.
QString NameRefusal(NameKind kind);
inline QString NameRefusalTitle() { return QStringLiteral("ERROR!"); }

// Text from outside the program (a name from the registration data file, a
// recent-file entry) as the caption of a menu item, tab or button: each "&"
// doubled, so it shows as written instead of marking an access key.
QString CaptionText(const QString &text);

}  // namespace vx
