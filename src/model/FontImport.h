// Font source import: the DB, .data.b and HD lines of a font source file as
// glyphs.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace vx {

// The glyph digits one source line adds to the reading: DB items, .data.b
// items or an HD line. Comments, labels, S-records and malformed items add
// nothing; a line whose glyph digits are not all hexadecimal adds nothing.
QString ImportLineDigits(const QString &line);

// Collects glyphs of bytesPerGlyph bytes from the lines, starting at line
// index first, at most maxGlyphs of them. At most one glyph is completed per
// line; a surplus waits for the following lines. After the last line one more
// glyph is taken from what is left, completed with FFh bytes; the rest is
// dropped. perLine (when set) is called with the count of glyphs so far
// before each line.
QStringList CollectImportGlyphs(const QStringList &lines, int first, int maxGlyphs, int bytesPerGlyph,
                                const std::function<void(int)> &perLine = {});

}  // namespace vx
