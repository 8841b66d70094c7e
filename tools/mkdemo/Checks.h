// Self-test of the tool's encoders against the documented examples, and the
// read-back check of generated demo images.
#pragma once

#include "GlyphSource.h"
#include "RegistrationFile.h"

#include <QString>

namespace mkdemo {

// Returns the number of failed checks; prints each failure.
int RunSelfTest();
// Reads every demo image of the registration back from dir and checks it:
// S-record form and checksums, bytes equal to a fresh build, and glyphs,
// texts and Kanji decoded straight from the layout rules against the fonts.
int CheckDemoImages(const Registration &reg, const GlyphSource &fonts, const QString &dir);

}  // namespace mkdemo
