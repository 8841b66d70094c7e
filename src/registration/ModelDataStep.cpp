/*
 * Converts between the model data step's choices (ModelDataChoice) and the rows of a ROM data set,
 * and builds the texts of the step's lists and its refusal messages. LoadChoiceFromSet decodes a
 * set's flags, presence and geometry rows into a choice, putting defaults in place of any value
 * out of range. FlagsRowOf, PresenceRowOf and GeometryRowOf encode a choice again. BuildWorkingSet
 * joins those rows with either a reworked set's other rows, brought to full width, or zero rows
 * for a new set. Each font's byte counts follow its dot size through the Couple functions whenever
 * a direction is chosen.
 */
#include "registration/ModelDataStep.h"

#include "core/FileCont.h"
#include "model/NameRule.h"
#include "model/TextLines.h"

namespace vx {

namespace {

const char *const kFontNames[4] = {"Font A", "Font B", "Font C", "Font D"};
const char *const kDirectionNames[4] = {"Up to Down", "Down to Up", "Left to Right", "Right to Left"};

// The value of the leading decimal digits of a text, 0 when there are none.
int leadingNumber(const QString &s) {
    int v = 0;
    for (QChar ch : s) {
        // Stopping once the value passes 10000 keeps it from overflowing on a long run of digits;
        // "12a" gives 12 and "ab" gives 0.
        if (ch < '0' || ch > '9' || v > 10000) break;
        v = v * 10 + (ch.unicode() - '0');
    }
    return v;
}

// twoDigits(5) gives "05" and twoDigits(123) gives "23", so every field is exactly two characters.
QString twoDigits(int v) { return QString::number(v).rightJustified(2, '0').right(2); }

// A row followed by "0" characters and cut to exactly n characters.
QString padded(const QString &row, int n) { return (row + QString(n, '0')).left(n); }

// The bytes needed to hold d dots: 8 gives 1, 9 gives 2, 24 gives 3.
int ceil8(int d) { return (d + 7) / 8; }

}  // namespace

// Right-aligns the value in a three-character item: 7 gives "  7" and 12 gives " 12".
QString SizeListItem(int value) { return ' ' + QString::number(value).rightJustified(2, ' '); }

QStringList SizeListItems(int first, int last) {
    QStringList items;
    for (int v = first; v <= last; ++v) items << SizeListItem(v);
    return items;
}

// The nine items match the size digits 0..8, which LoadChoiceFromSet keeps as romSize, so a list
// index is a size digit.
QStringList RomSizeListItems() {
    return {QStringLiteral("   64K"), QStringLiteral("  128K"), QStringLiteral("  256K"),
            QStringLiteral("  512K"), QStringLiteral("  1M"),   QStringLiteral("  2M"),
            QStringLiteral("  4M"),   QStringLiteral("  8M"),   QStringLiteral(" 16M")};
}

QString EditRomItem(const QString &setName) {
    return ' ' + SetModelPart(setName) + QStringLiteral("   ") + SetVersionPart(setName);
}

// For example, entry 3 "207FLatin" gives "  3: 20h -- 7Fh  Latin".
QString CodePageListItem(int n, const QString &entry) {
    return QString::number(n).rightJustified(3, ' ') + QStringLiteral(": ") + entry.left(2) +
           QStringLiteral("h -- ") + entry.mid(2, 2) + QStringLiteral("h  ") + entry.mid(4);
}

QString IntlCharListItem(int n, const QString &name) {
    // The international sets are shown numbered from 0, so set 1 appears as "  0".
    return QString::number(n - 1).rightJustified(3, ' ') + QStringLiteral(": ") + name;
}

QString ModelNameOf(const QString &modelEntry) { return modelEntry.mid(1); }

bool IsRowLayout(int direction) { return direction == LeftToRight || direction == RightToLeft; }

// A row layout packs each dot row into bytes across, so a width of 12 needs 2 bytes, and its bytes
// down equal the height. A column layout has one byte column per dot column and packs the height
// into bytes down; for example, Up to Down at 12x24 gives 12 across and 3 down.
int CoupledBytesAcross(int direction, int width) { return IsRowLayout(direction) ? ceil8(width) : width; }

int CoupledBytesDown(int direction, int height) { return IsRowLayout(direction) ? height : ceil8(height); }

void CoupleAcross(FontSizeChoice &font, int direction) { font.across = CoupledBytesAcross(direction, font.width); }

void CoupleDown(FontSizeChoice &font, int direction) { font.down = CoupledBytesDown(direction, font.height); }

// All four fonts are re-coupled, the unused ones too, so switching a font on later shows bytes
// that match its size.
void ChooseDirection(ModelDataChoice &c, int direction) {
    c.direction = direction;
    for (FontSizeChoice &f : c.fonts) {
        CoupleAcross(f, direction);
        CoupleDown(f, direction);
    }
}

// Every font starts 24 dots high and 12 wide, except Font B at 9 wide. Only Font A is used, and Up
// to Down couples it to 12 bytes across and 3 down.
ModelDataChoice OpeningChoice() {
    ModelDataChoice c;
    for (int f = 0; f < 4; ++f) {
        c.fonts[f].width = f == 1 ? 9 : 12;
        c.fonts[f].height = 24;
    }
    c.fonts[0].used = true;
    ChooseDirection(c, UpToDown);
    return c;
}

void LoadChoiceFromSet(ModelDataChoice &c, int set, const RomSetRows &rows) {
    c.editRom = set;
    // Font A's used flag is not cleared here, because Font A is always used; it is set again after
    // the geometry is read.
    for (int f = 1; f < 4; ++f) c.fonts[f].used = false;
    c.codePage.fill(false);
    c.intlSet.fill(false);

    const RomSetFlags flags = DecodeFlagsRow(rows[FlagsRow]);
    c.halfDot = flags.halfDot;
    c.flash = flags.flash;
    const int size = flags.sizeDigit;
    // A size digit of 9 is read as kDefaultRomSize, and any other digit outside 0..8 as 0, the
    // first list entry.
    c.romSize = size >= 0 && size <= 8 ? size : size == 9 ? kDefaultRomSize : 0;

    const QString presence = rows[PresenceRow];
    // Positions count from 1, and a position past the end of a short row counts as absent.
    auto present = [&](int pos) { return pos <= presence.size() && presence[pos - 1] == '1'; };
    for (int n = 1; n <= kMaxCodePages; ++n) c.codePage[n] = present(n);
    for (int n = 1; n <= kMaxIntlSets; ++n) c.intlSet[n] = present(IntlCharRowBase + n);

    // The 32 zeros let a short or empty geometry row read as all-zero groups. Each font has 8
    // characters: width, height, bytes across and bytes down, two digits each.
    const QString geometry = rows[GeometryRow] + QString(32, '0');
    std::array<bool, 4> grouped{};
    for (int f = 0; f < 4; ++f) {
        const QString g = geometry.mid(8 * f, 8);
        FontSizeChoice &font = c.fonts[f];
        // An all-zero group means the set lacks that font; its size stays at the 12x24 default.
        grouped[f] = g != QStringLiteral("00000000");
        font.width = 12;
        font.height = 24;
        if (!grouped[f]) continue;
        font.used = true;
        const int w = leadingNumber(g.mid(0, 2)), h = leadingNumber(g.mid(2, 2));
        if (w >= kDotXMin && w <= kDotXMax) font.width = w;
        if (h >= kDotYMin && h <= kDotYMax) font.height = h;
    }
    c.fonts[0].used = true;

    const int dir = flags.layoutDigit;
    // The direction is chosen after the dot sizes are read, so coupling works from the loaded
    // sizes. The loop below then overwrites the grouped fonts with their stored byte counts.
    ChooseDirection(c, dir >= 0 && dir <= 3 ? dir : UpToDown);

    const bool rowLayout = IsRowLayout(c.direction);
    for (int f = 0; f < 4; ++f) {
        if (!grouped[f]) continue;
        const QString g = geometry.mid(8 * f, 8);
        const int x = leadingNumber(g.mid(4, 2)), y = leadingNumber(g.mid(6, 2));
        FontSizeChoice &font = c.fonts[f];
        if (rowLayout) {
            // Each stored byte count is checked against its layout's range and replaced by a fixed
            // value when outside it. In a row layout, across must be 1..4 (else 3) and down 5..32
            // (else 24). In a column layout, across must be 5..16 (else 12) and down 1..4 (else
            // 3).
            font.across = x >= 1 && x <= 4 ? x : 3;
            font.down = y >= 5 && y <= 32 ? y : 24;
        } else {
            font.across = x >= 5 && x <= 16 ? x : 12;
            font.down = y >= 1 && y <= 4 ? y : 3;
        }
    }
}

QString FlagsRowOf(const ModelDataChoice &c) {
    // The row is direction, half dot, size digit, then F or R; for example, Up to Down with no
    // half dot, size 4 and flash gives "004F".
    return QString::number(c.direction) + (c.halfDot ? '1' : '0') + QString::number(c.romSize) +
           (c.flash ? 'F' : 'R');
}

QString PresenceRowOf(const ModelDataChoice &c) {
    // The row is 80 characters. Code page n sits at position n-1 and international set n at
    // IntlCharRowBase+n-1, which mirrors how LoadChoiceFromSet reads them.
    QString row(80, '0');
    for (int n = 1; n <= kMaxCodePages; ++n)
        if (c.codePage[n]) row[n - 1] = '1';
    for (int n = 1; n <= kMaxIntlSets; ++n)
        if (c.intlSet[n]) row[IntlCharRowBase + n - 1] = '1';
    return row;
}

QString GeometryRowOf(const ModelDataChoice &c) {
    QString row(32, '0');
    for (int f = 0; f < 4; ++f) {
        const FontSizeChoice &font = c.fonts[f];
        // Font A is always written. An unused font keeps "00000000", which LoadChoiceFromSet reads
        // back as unused.
        if (!font.used && f != 0) continue;
        row.replace(8 * f, 8, twoDigits(font.width) + twoDigits(font.height) + twoDigits(font.across) +
                                  twoDigits(font.down));
    }
    return row;
}

RomSetRows BuildWorkingSet(const ModelDataChoice &c, const QString &modelName, const RomSetRows *reworked) {
    RomSetRows rows;
    rows[FlagsRow] = FlagsRowOf(c);
    rows[PresenceRow] = PresenceRowOf(c);
    // A reworked set keeps its locators and name as they stand, while its code page rows are
    // padded or cut to 24 characters and its international rows to 288. A new set gets zero rows
    // of those widths and the model's name followed by ";V1.00".
    if (reworked) {
        const RomSetRows &src = *reworked;
        rows[VersionLocRow] = src[VersionLocRow];
        rows[ModelNameLocRow] = src[ModelNameLocRow];
        rows[SetNameRow] = src[SetNameRow];
        for (int n = 1; n <= kMaxCodePages; ++n) rows[CodePageRowBase + n] = padded(src[CodePageRowBase + n], 24);
        for (int n = 1; n <= kMaxIntlSets; ++n) rows[IntlCharRowBase + n] = padded(src[IntlCharRowBase + n], 288);
    } else {
        rows[VersionLocRow] = rows[ModelNameLocRow] = QStringLiteral("00000000");
        for (int n = 1; n <= kMaxCodePages; ++n) rows[CodePageRowBase + n] = QString(24, '0');
        for (int n = 1; n <= kMaxIntlSets; ++n) rows[IntlCharRowBase + n] = QString(288, '0');
        rows[SetNameRow] = modelName + QStringLiteral(";V1.00");
    }
    rows[GeometryRow] = GeometryRowOf(c);
    return rows;
}

QString SetNameRefusal(const QString &modelName, const RomSetRows *reworked) {
    // Neither name is typed here: a reworked set keeps its name and a new one
    // takes the model's as the table holds it, so a line break that an older
    // data file kept in them is taken as it stands. Refused are only what no
    // data file can hold, a CR or LF, which the writer would refuse, and a
    // ";" in a new set's model name, whose set name would name another model.
    if (reworked) return HoldsLineEnd((*reworked)[SetNameRow]) ? NameRefusal(NameKind::RomDataSet) : QString();
    return HoldsLineEnd(modelName) || CheckName(NameKind::Model, modelName) == NameFault::Separator
               ? NameRefusal(NameKind::Model)
               : QString();
}

QString FontSizeRefusal(const ModelDataChoice &c) {
    const bool rowLayout = IsRowLayout(c.direction);
    // The mask keeps the index inside the four direction names, whatever the direction value.
    const QString direction = QString::fromLatin1(kDirectionNames[c.direction & 3]);
    // Font A and each used font are checked in order, and the first check that fails gives the
    // message. For example, Up to Down at width 20 with 20 across and 4 down makes 80 bytes and is
    // refused, while 12 across and 3 down make 36 bytes and pass.
    for (int f = 0; f < 4; ++f) {
        const FontSizeChoice &font = c.fonts[f];
        if (!font.used && f != 0) continue;
        const QString name = QString::fromLatin1(kFontNames[f]) + QStringLiteral(": ");
        if (font.across * font.down > 64)
            return name + QStringLiteral("%1 bytes across x %2 bytes down make %3 bytes, but a glyph has at "
                                         "most 64 bytes.")
                              .arg(font.across)
                              .arg(font.down)
                              .arg(font.across * font.down);
        if (font.height < 7)
            return name + QStringLiteral("a font is at least 7 dots high; the main window would read a "
                                         "height of %1 dots as 24 dots.")
                              .arg(font.height);
        if (!rowLayout && font.across != font.width)
            return name + QStringLiteral("with the direction %1 the bytes across must equal the width (%2).")
                              .arg(direction)
                              .arg(font.width);
        if (!rowLayout && font.down > 4)
            return name + QStringLiteral("with the direction %1 a glyph has at most 4 bytes down.").arg(direction);
        if (rowLayout && font.across > 2)
            return name + QStringLiteral("with the direction %1 a glyph has at most 2 bytes across.").arg(direction);
        if (rowLayout && font.down != font.height)
            return name + QStringLiteral("with the direction %1 the bytes down must equal the height (%2).")
                              .arg(direction)
                              .arg(font.height);
    }
    return {};
}

}  // namespace vx
