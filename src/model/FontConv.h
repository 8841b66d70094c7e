// The font converter: re-lays the glyphs of a font source file from one glyph
// byte layout to another of the same dot size.
#pragma once

#include "model/FontSource.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

struct FontConvSettings {
    int width = 12, height = 24;  // dots, 5..16 and 5..32
    int baseLayout = 0, newLayout = 2;
    int startCode = 0x80, endCode = 0xFF;
    int lineStyle = 1;  // 0 DB, 1 .data.b, 2 HD
    QString date, time; // for the header line
};

// Bytes across and down of a layout for a glyph size.
int ConvXBytes(int layout, int width);
int ConvYBytes(int layout, int height);

// How the converter reads a base file line: only blanks between items, and
// a .data.b item's last two characters.
inline constexpr SourceLineRules kConvLineRules{.anySpaceBetweenItems = false, .dataBDigitsAfterMark = false};
// Collects digits from line `first` on; stops after the line that takes the
// text beyond 30000 digits.
QString CollectConvDigits(const QStringList &lines, int first, const std::function<void(int)> &progress = {});

// Re-lays one glyph (base digits, missing digits read 0) into the new layout;
// bits outside the W x H dots are 0 in the result. Upper-case digits.
QString ConvertGlyph(const QString &baseDigits, const FontConvSettings &s);

// ConvertGlyph for many glyphs of one set of settings: which dot every stored
// bit of the two layouts stands for is worked out once, so each glyph is one
// walk over the bits of each layout.
class GlyphConverter {
public:
    explicit GlyphConverter(const FontConvSettings &s);
    QString convert(const QString &baseDigits) const;

private:
    struct Bit {
        std::uint8_t byte, bit;  // bit 0..7 of byte
        std::uint16_t dot;       // y * 16 + x
    };
    std::vector<Bit> from_, to_;
    int baseBytes_ = 0, newBytes_ = 0;
};

// One converter data line: TAB, "db" or ".data.b", TAB, the items.
QString FormatDbLine(const QString &digits);
QString FormatDataBLine(const QString &digits);

// The whole new file for the collected digits.
QStringList BuildConvertedFont(const QString &digits, const FontConvSettings &s,
                               const std::function<void(int)> &progress = {});

}  // namespace vx
