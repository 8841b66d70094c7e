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
// written). Each returns why the system refused the file, empty when it
// was written or when the writer stopped before writing.
QString SaveCodePageFont(const QString &path, int style);
QString SaveIntlCharFont(const QString &path, int style);

}  // namespace vx
