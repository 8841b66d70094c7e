// Font source import: the DB, .data.b and HD lines of a font source file as
// glyphs.
#pragma once

#include "model/FontSource.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace vx {

// How the import reads a source line: any white space between items, and a
// .data.b item's two digits after its H'.
inline constexpr SourceLineRules kImportLineRules{.anySpaceBetweenItems = true, .dataBDigitsAfterMark = true};

// Collects glyphs of bytesPerGlyph bytes from the lines, starting at line
// index first, at most maxGlyphs of them. At most one glyph is completed per
// line; a surplus waits for the following lines. After the last line one more
// glyph is taken from what is left, completed with FFh bytes; the rest is
// dropped. perLine (when set) is called with the count of glyphs so far
// before each line.
QStringList CollectImportGlyphs(const QStringList &lines, int first, int maxGlyphs, int bytesPerGlyph,
                                const std::function<void(int)> &perLine = {});

}  // namespace vx
