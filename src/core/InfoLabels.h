// The main window's information labels, made from the shared data: the ROM
// file, model name and ROM version of the open image, and the captions of
// the font type and glyph size of the shown font.
#pragma once

#include <QString>

namespace vx {

class Main;

// "Font A" .. "Font D" for font type 0..3.
QString FontTypeCaption(int fontType);
// "( 12 x 24 )": the glyph size of the font type in the open set.
QString FontSizeCaption(int fontType);
// Writes ShownRomFile, ShownModelName and ShownRomVersion into the labels.
void ShowRomLabels(Main &window);

}  // namespace vx
