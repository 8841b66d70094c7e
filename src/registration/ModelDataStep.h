// The logic of the ROM data set maker's first step ("Edit/Make ROM Data
// (Model)"): the texts of its lists, the coupling of the byte lists to the
// dot lists, what choosing a registered set loads, the rows Set writes into
// the working set, and the font sizes Set refuses. Plain functions over
// explicit arguments; the dialog only moves values between them and its
// controls.
#pragma once

#include "core/SharedData.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vx {

using RomSetRows = std::array<QString, kRomRows>;

// Ranges of the size lists.
constexpr int kDotXMin = 5, kDotXMax = 16;
constexpr int kDotYMin = 5, kDotYMax = 32;
constexpr int kByteXMax = 16, kByteYMax = 32;
constexpr int kRomSizeCount = 9;       // size codes 0..8
constexpr int kDefaultRomSize = 3;     // "  512K"
// With this many items in the Edit ROM list (the new-set item and 63 sets)
// a new set can no longer be made.
constexpr int kEditRomItemsFull = 64;

// A blank and the number right-aligned in two characters: "  5", " 16".
QString SizeListItem(int value);
// The items of a size list for the values first..last.
QStringList SizeListItems(int first, int last);
// The ROM size list; the position is the size code.
QStringList RomSizeListItems();

// The Edit ROM list's item for a registered set: a blank, the model name,
// three blanks and the version name. A name without ";" has no model part
// (as the main window reads it) and is all version.
QString EditRomItem(const QString &setName);
// "  1: 20h -- 7Fh  Alphanumeric" for code page n with its table entry.
QString CodePageListItem(int n, const QString &entry);
// "  0: USA" for international set n (shown from 0).
QString IntlCharListItem(int n, const QString &name);
// The model's name: its table entry without the kind letter.
QString ModelNameOf(const QString &modelEntry);

// Up to Down and Down to Up store one byte position across per dot column;
// Left to Right and Right to Left one byte position down per dot row.
bool IsRowLayout(int direction);
int CoupledBytesAcross(int direction, int width);
int CoupledBytesDown(int direction, int height);

struct FontSizeChoice {
    bool used = false;  // the font type's box is ticked (Font A always)
    int width = 12, height = 24, across = 12, down = 3;
};

// Everything the first step's controls hold.
struct ModelDataChoice {
    int editRom = 0;  // 0 = a new set, n = registered set n
    int romSize = kDefaultRomSize;
    bool halfDot = false, flash = false;
    int direction = UpToDown;
    std::array<FontSizeChoice, 4> fonts;
    std::array<bool, kMaxCodePages + 1> codePage{};  // 1..60
    std::array<bool, kMaxIntlSets + 1> intlSet{};    // 1..20
};

// Bytes across follow the width, bytes down the height, by the direction.
void CoupleAcross(FontSizeChoice &font, int direction);
void CoupleDown(FontSizeChoice &font, int direction);
// A new direction couples both byte lists of every font type.
void ChooseDirection(ModelDataChoice &c, int direction);

// The controls as the dialog opens: Up to Down, Font A 12 x 24 and Fonts
// B..D 9 x 24 / 12 x 24 with the coupled bytes, "  512K", nothing ticked.
ModelDataChoice OpeningChoice();

// Choosing registered set n in the Edit ROM list: the flags, ROM size,
// direction, ticked code pages and international sets and the font sizes
// are loaded from its rows; a font type whose group is "00000000" keeps its
// box and gets 12 x 24 dots coupled to the loaded direction.
void LoadChoiceFromSet(ModelDataChoice &c, int set, const RomSetRows &rows);

// The rows Set writes (each a full row of the working set).
QString FlagsRowOf(const ModelDataChoice &c);
QString PresenceRowOf(const ModelDataChoice &c);
QString GeometryRowOf(const ModelDataChoice &c);

// The whole working set that Set writes: a new set is named after the model
// (modelName) with ";V1.00"; a reworked set (reworked, set c.editRom) keeps
// its name and locator rows and its address rows padded with "0".
RomSetRows BuildWorkingSet(const ModelDataChoice &c, const QString &modelName, const RomSetRows *reworked);

// Why Set refuses the name the working set gets, or "" when it takes it.
// The names come from the tables, not from typing, and are taken as they
// stand (a line break of an older file included), but for a CR or LF, which
// no data file can hold; a new set's model name must not hold ";", which
// ends the model part of a set name.
QString SetNameRefusal(const QString &modelName, const RomSetRows *reworked);

// Why Set refuses the font sizes, or "" when it accepts them. A glyph has at
// most 64 bytes, and every ticked font type must open in the main window
// with the sizes the maker shows: a height of at least 7 dots, and under a
// column layout bytes across equal to the width and at most 4 bytes down,
// under a row layout at most 2 bytes across and bytes down equal to the
// height.
QString FontSizeRefusal(const ModelDataChoice &c);

}  // namespace vx
