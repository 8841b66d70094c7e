// Font source text: the shown code page or the international sets of one
// font type as S-record, DB, .data.b or HD lines, built from an explicit
// image and what the file's header says; and the glyph digits its data lines
// give a reader.
#pragma once

#include "model/RomImage.h"
#include "model/RomSet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vx {

// How a reader of font source text takes the glyph digits out of a line.
// The font source import and the font converter read the same line forms
// (DB, .data.b, HD) and differ in these rules only.
struct SourceLineRules {
    // Between two items any white space is passed over (true), or only
    // blanks (U+0020), so that another white space character stands at the
    // start of the next item.
    bool anySpaceBetweenItems;
    // A .data.b item gives the two characters after its "H'" (true) or the
    // last two characters before its "," (false).
    bool dataBDigitsAfterMark;
};

// The glyph digits one source line adds to the reading: DB items, .data.b
// items or an HD line, upper-cased. Comments, labels, S-records and
// malformed items add nothing; a DB or .data.b line ends at its first
// malformed item; a line whose glyph digits are not all hexadecimal adds
// nothing.
QString SourceLineDigits(const QString &line, const SourceLineRules &rules);

enum FontSourceStyle { StyleMotorola = 0, StyleDb = 1, StyleDataB = 2, StyleHd = 3 };

// A code as the comment lines of font sources write it: two upper-case
// digits and "h" ("8Ah").
QString CodeText(int code);

// One data line: TAB, the keyword, and, when there are digits, TAB and the
// bytes as items separated by "," ("0" digits "h" for DB, "h'" digits for
// .data.b). The digits are written as they stand.
QString FormatDataLine(QLatin1String keyword, QStringView digits, bool dataB);

// One glyph's DB or .data.b lines, joined by CR LF without a final line end:
// one line for a glyph of up to 10 bytes, otherwise one line per dot column
// (column layouts, xb lines of yb bytes) or per dot row (row layouts, yb
// lines of xb bytes). The digits are written as they stand.
QString FormatGlyphLines(const QString &digits, bool dataB, int layout, int xb, int yb);

// What the code page file needs besides the image.
struct CodePageExport {
    int style = 1;
    int fontType = 0;
    int layout = 0, xb = 1, yb = 1, bytesPerGlyph = 1;
    RomAddress tableAdr;
    int firstCode = 0, lastCode = 0;  // the codes written (80h added for the upper half)
    QString modelName, romVersion, codePageName, date, time;
};
// The file's lines, or nothing when a glyph runs past the end of the image.
std::optional<QStringList> BuildCodePageFont(const RomImage &img, const CodePageExport &e,
                                             const std::function<void(int)> &progress = {});

struct IntlExport {
    int style = 1;
    int fontType = 0;
    int layout = 0, xb = 1, yb = 1, bytesPerGlyph = 1;
    QString modelName, romVersion, date, time;
    std::array<QString, kMaxIntlSets + 1> rows;   // IntlCharRow 61..80 by set number 1..20
    QString presence;                             // PresenceRow
    std::array<QString, kMaxIntlSets + 1> names;  // IntlChars
};
// The file's lines, or nothing when a slot lies outside the image.
std::optional<QStringList> BuildIntlCharFont(const RomImage &img, const IntlExport &e,
                                             const std::function<void(int)> &progress = {});

}  // namespace vx
