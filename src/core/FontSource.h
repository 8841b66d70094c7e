// Font source text export of the open set: the model's builders fed from the
// shown table, the labels and the open set.
#pragma once

#include "core/SharedData.h"
#include "model/FontSource.h"

namespace vx {

// FormatGlyphLines for the current font type of the open set.
QString FormatGlyphDb(const QString &digits);
QString FormatGlyphDataB(const QString &digits);

// The writers of Save as: read the shown table, the labels and the open
// set, write the file whole or not at all; outcome in DlgFlag (false =
// written).
void SaveCodePageFont(const QString &path, int style);
void SaveIntlCharFont(const QString &path, int style);

}  // namespace vx
