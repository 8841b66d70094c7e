// Builds the demo image of one ROM data set: the glyphs of every present code
// page, international set and font type at the set's addresses in the set's
// layout, the ROM version and model name texts, and for a 2 MiB flash set the
// JIS X 0208 Kanji area with its language marker.
#pragma once

#include "GlyphSource.h"
#include "RegistrationFile.h"
#include "RomImage.h"

#include <QStringList>

namespace mkdemo {

// The demo file name of a set: its model name without punctuation, ".hex".
QString DemoFileName(const RomSet &set);
// A set holds a Kanji area when it is flash memory of the 2 MiB size.
bool HasKanjiArea(const RomSet &set);

struct DemoResult {
    bool ok = false;
    QString error;
    QStringList missing;  // characters no font had (drawn blank)
};

DemoResult BuildDemoImage(const Registration &reg, const RomSet &set, const GlyphSource &fonts, RomImage &image);

// The glyph of code c of code page n, fitted to font type f of the set
// (blank when the code is undefined or no font has it). *shown: the Unicode
// character drawn (0 for none); *found: false when no font had it.
Bitmap CodePageGlyph(const Registration &reg, const RomSet &set, int n, int f, int c, const GlyphSource &fonts,
                     char32_t *shown = nullptr, bool *found = nullptr);
Bitmap CharacterGlyph(const RomSet &set, int f, char32_t c, const GlyphSource &fonts, bool *found = nullptr);

}  // namespace mkdemo
