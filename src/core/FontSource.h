// Font source text export of the open set: the model's builders fed from the
// shown table, the shown model name and ROM version, and the open set.
#pragma once

#include "core/SharedData.h"
#include "model/FontSource.h"
#include "model/WholeFile.h"

namespace vx {

// The writers of Save as: read the shown table, the shown names and the open
// set, write the file whole or not at all, and return the outcome; a glyph
// that runs past the end of the image stops the writer before anything is
// written (DataUnfit).
WriteResult SaveCodePageFont(const QString &path, int style);
WriteResult SaveIntlCharFont(const QString &path, int style);

}  // namespace vx
