// Drawing of the Kanji editor's dot grids: the green grid lines every 10
// pixels, a filled blue circle of radius 3 per set dot on the edit picture,
// and one pixel per set dot on the actual-size preview.
#pragma once

#include "core/PictureBox.h"
#include "model/CGArea.h"

#include <QImage>

namespace vx {

// Clears both pictures to white and draws dots 0..n-1 of g with the grid.
void DrawCGGrid(PictureBox *pic, PictureBox *preview, const CGGrid &g, int n);
// The circle of dot (dx, dy), centred at (10dx + 6, 10dy + 6), in colour c.
void DrawCGDot(QImage &img, int dx, int dy, QRgb c);
// The colour of a set dot on an actual-size preview: the system's text
// colour, also while the dialog is disabled during a long command (whose
// redraw would otherwise leave the glyph in the disabled grey).
QRgb CGPreviewInk(const QWidget *preview);

}  // namespace vx
