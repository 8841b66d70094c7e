// CG text files: the 24x24 or the 16x16 glyphs of the CG area, one text line
// per code ("HHLL:" and the glyph's digits), after a "Glyphcrafts" header.
#pragma once

#include "model/RomImage.h"
#include "model/WholeFile.h"

#include <QByteArray>
#include <array>
#include <QString>
#include <functional>
#include <string_view>

namespace vx {

using CGMarkTable = std::array<std::array<Byte, 128>, 96>;
// Progress of the CG file work in steps of the Kanji dialog's bar (0..12500).
using CGProgressFn = std::function<void(int step)>;
constexpr int kCGProgressMax = 12500;

// The glyph digits a CG text line carries: 144 (24x24) or 64 (16x16).
constexpr int CGTextDigits(bool large) { return large ? 144 : 64; }
// The length of a code line: "HHLL:" and the digits.
constexpr int CGTextLineLength(bool large) { return 5 + CGTextDigits(large); }

// The codes a writer puts in the file and the language its header names.
struct CGTextRange {
    int firstHi, lastHi, firstLo, lastLo;
    QString language;
};
// By Full Code and the marker's language digit ("0" Japanese, "1" Chinese,
// "2" Korean; any other digit counts as Japanese).
CGTextRange CGTextRangeFor(bool fullCode, char languageDigit);

// "Glyphcrafts   24x24 CG data (Japanese)   Dec.16.2026 09:05".
QString CGTextHeader(bool large, const QString &language, const QString &date, const QString &time);

// The whole file text (CR LF lines) for the range; the digits as the image
// holds them. The 16x16 file never holds code 7F7F, whose last bytes are the
// language marker. progress gets 128 x (first - 20h) + second per code.
QByteArray BuildCGText(const RomImage &img, bool large, const CGTextRange &range, const QString &header,
                       const CGProgressFn &progress = {});

// Whether a code line (without its line end) is used by the reader, and its
// code: "HHLL:" with both bytes 20h..7Fh, the exact length, every glyph
// character a hexadecimal digit; for 16x16 not code 7F7F.
bool CGTextLineUsable(std::string_view line, bool large, int &hi, int &lo);

struct CGTextReadResult {
    bool ok = false;    // false: no header line, or not a "GLYPHCRAFTS" one
    int linesUsed = 0;  // code lines stored into the image
    int linesSkipped = 0;
};
// Reads a file's text (CR LF, CR or LF lines) into the image: each usable
// line replaces its glyph's digits as they stand and marks the code.
// progress gets 1, 2, ... per line after the header (at most 12500).
CGTextReadResult ReadCGText(std::string_view text, RomImage &img, CGMarkTable &marks, bool large,
                            const CGProgressFn &progress = {});

// Files: the reader takes regular files of a bounded size only; the writer
// writes whole or not at all. Both return false on failure; the writer's
// result says why the system refused the file.
bool ReadCGTextFile(const QString &path, RomImage &img, CGMarkTable &marks, bool large,
                    const CGProgressFn &progress = {}, CGTextReadResult *result = nullptr);
WriteResult WriteCGTextFile(const QString &path, const QByteArray &text);

}  // namespace vx
