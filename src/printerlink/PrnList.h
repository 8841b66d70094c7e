// The printouts: the page set-up and header line both begin with, and the
// font list (the address list of the open ROM data set).
#pragma once

#include "platform/Printer.h"

#include <QDateTime>
#include <QString>

namespace vx {

// "Dec.15.2026  19:17       Glyphcrafts  Ver.1.00"
QString PrintHeaderLine(const QDateTime &now);

// Character units, 9 points, position (0, 0), the header line, one empty line.
void PrintPageSetup(platform::PrintPage &page, const QDateTime &now);

// Sets the main window's progress bar, as both printouts do while they work.
void PrintProgress(int value);

// "Font-A" .. "Font-D".
QString FontTypeName(int fontType);

// The six-digit address groups of the registration rows; "000000" = no glyph.
QString CodePageGroup(int set, int codePage, int fontType);
QString IntlGroup(int set, int intlSet, int fontType, int slot);

// Prints the font list of the set CurRom on one page and ends the document;
// moves PrBar. Returns false when the printer reported a failure.
bool PrintFontList(platform::PrintPainter &painter, const QDateTime &now = QDateTime::currentDateTime());

}  // namespace vx
