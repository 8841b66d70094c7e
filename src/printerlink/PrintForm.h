// The form printout (the glyph table as the window shows it) and the print
// command that starts both printouts.
#pragma once

#include "platform/Printer.h"

#include <QDateTime>
#include <vector>

namespace vx {

// Prints the glyph table of the main window on one page and ends the
// document; the dots are copied from PicFont's own image. Moves PrBar.
// Returns false when the printer reported a failure.
bool PrintFontForm(platform::PrintPainter &painter, const QDateTime &now = QDateTime::currentDateTime());

// The dot marks of one glyph-table pixel: ring radii in x units, in drawing order.
std::vector<double> DotRingRadii(int fontWidth, int fontHeight, bool halfDot);

class PictureBox;
// Whether cell (r, c) of the table picture is drawn: its test pixel differs
// from the background colour.
bool CellDrawn(const PictureBox &pic, int r, int c);

enum class PrintKind { FontList, Form };
// File > Print Font List and File > Print Form: the question, the status
// texts, the progress bar and pointer around the printout.
void PrintCommand(PrintKind kind);

}  // namespace vx
