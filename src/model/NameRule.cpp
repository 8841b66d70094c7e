/*
 * Checks names typed into the registration editors and turns outside text into captions. CheckName
 * tests for line breaks through HoldsLineBreak before it tests for ";", so a name holding both
 * reports LineBreak. NameRefusal gives the matching message for each kind.
 */
#include "model/NameRule.h"

namespace vx {

bool HoldsLineBreak(const QString &text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x000A:  // LF
        case 0x000B:  // VT
        case 0x000C:  // FF
        case 0x000D:  // CR
        case 0x0085:  // NEL
        case 0x2028:  // LINE SEPARATOR
        case 0x2029:  // PARAGRAPH SEPARATOR
            return true;
        default: break;
        }
    }
    return false;
}

NameFault CheckName(NameKind kind, const QString &name) {
    if (HoldsLineBreak(name)) return NameFault::LineBreak;
    // Only model and version names refuse ";". Code page and international set names may hold it,
    // and a ROM data set name carries its own ";" between model and version.
    if ((kind == NameKind::Model || kind == NameKind::Version) && name.contains(QLatin1Char(';')))
        return NameFault::Separator;
    return NameFault::None;
}

QString NameRefusal(NameKind kind) {
    switch (kind) {
    case NameKind::Model:
        return QStringLiteral("A model name can not hold a line break or \";\". \";\" separates the model name "
                              "from the version name.");
    case NameKind::Version:
        return QStringLiteral("A version name can not hold a line break or \";\". \";\" separates the version name "
                              "from the model name and from the file path in the recent-file list.");
    case NameKind::CodePage: return QStringLiteral("A code page name can not hold a line break.");
    case NameKind::IntlSet: return QStringLiteral("An international character set name can not hold a line break.");
    case NameKind::RomDataSet: return QStringLiteral("A ROM data set name can not hold a line break.");
    }
    // Reached only for a value outside the five named kinds; the caller then gets an empty
    // message.
    return {};
}

QString CaptionText(const QString &text) {
    QString out = text;
    // Example: "A&B" becomes "A&&B", which a caption shows as "A&B".
    out.replace(QLatin1Char('&'), QLatin1String("&&"));
    return out;
}

}  // namespace vx
