/*
 * Decodes a ROM data set's flags row and size digit, and derives a RomSetInfo from the set's rows
 * alone. AnalyseRomRows runs in this order: presence of code pages and international sets,
 * location lengths, font types from the geometry row, flags, then per-type glyph geometry.
 */
#include "model/RomSet.h"

#include "model/GlyphCodec.h"

#include <algorithm>

namespace vx {

namespace {

// The number in the leading decimal digits of a text (0 when there are none).
int leadingDecimal(const QString &s) {
    int v = 0;
    for (QChar c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c.unicode() - '0');
        // Stops once the value passes 100000, so a long run of digits cannot overflow int.
        if (v > 100000) break;
    }
    return v;
}

}  // namespace

RomSetFlags DecodeFlagsRow(const QString &row) {
    auto digitAt = [&](int i) { return i < row.size() && row[i].isDigit() ? row[i].unicode() - '0' : -1; };
    RomSetFlags f;
    f.layoutDigit = digitAt(0);
    f.halfDot = row.size() >= 2 && row[1] == QLatin1Char('1');
    f.sizeDigit = digitAt(2);
    f.flash = row.endsWith(QLatin1Char('F'));  // upper case only
    return f;
}

QString RomSizeCaption(int code) {
    static const char *const captions[9] = {"64K", "128K", "256K", "512K", "1M", "2M", "4M", "8M", "16M"};
    // Codes outside 0..8 clamp to the nearest end, so -1 gives "64K" and 9 gives "16M".
    return QString::fromLatin1(captions[std::clamp(code, 0, 8)]);
}

void RomSizeRange(int sizeDigit, int &lastBank, int &lastPage) {
    if (sizeDigit < 0 || sizeDigit > 8) {
        lastBank = lastPage = 0;
        return;
    }
    // Digit 2 gives (32<<2)-1 = 127, so bank 0, page 7Fh; digit 8 gives 8191, so bank 1Fh, page
    // FFh.
    const int last = RomSizeLastPage(sizeDigit);
    lastBank = last >> 8;
    lastPage = last & 0xFF;
}

RomSetInfo AnalyseRomRows(const std::array<QString, kRomRows> &rows) {
    RomSetInfo info;
    const QString presence = rows[PresenceRow];
    // Presence character n-1 marks row n; a row past the end of the presence text counts as
    // absent.
    auto presentAt = [&](int n) { return n <= presence.size() && presence[n - 1] == '1'; };

    for (int n = 1; n <= kMaxCodePages; ++n) {
        info.codePage[n] = presentAt(n) && !rows[CodePageRowBase + n].isEmpty();
        if (info.codePage[n] && info.firstCodePage == 0) info.firstCodePage = n;
    }
    info.anyCodePage = info.firstCodePage != 0;
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        const int row = IntlCharRowBase + n;
        // An international set is looked up by its row number 60+n, so characters 61..80 of the
        // presence row.
        info.intlSet[n] = presentAt(row) && !rows[row].isEmpty();
        info.anyIntlSet = info.anyIntlSet || info.intlSet[n];
    }

    // The last two characters are read as leading decimal digits, so "12" gives 12 and " 5" gives
    // 0.
    auto locLength = [&](const QString &row) { return row.isEmpty() ? 0 : leadingDecimal(row.right(2)); };
    info.versionLength = locLength(rows[VersionLocRow]);
    info.modelNameLength = locLength(rows[ModelNameLocRow]);

    // Padding with zeros lets each font type's eight characters be read even from a short row. A
    // type counts only when both its size half and its byte-count half differ from "0000".
    const QString g = rows[GeometryRow] + QString(32, '0');
    for (int f = 0; f < 4; ++f) {
        info.fontType[f] = g.mid(8 * f, 4) != "0000" && g.mid(8 * f + 4, 4) != "0000";
        if (info.fontType[f] && info.firstFontType < 0) info.firstFontType = f;
    }
    info.anyFontType = info.firstFontType >= 0;

    const RomSetFlags flags = DecodeFlagsRow(rows[FlagsRow]);
    info.flash = flags.flash;
    info.nvUserArea = info.flash && info.codePage[60];
    // A size digit of 0 or 9, or none, counts as 256K here.
    info.romSizeCode = flags.sizeDigit >= 1 && flags.sizeDigit <= 8 ? flags.sizeDigit : 2;
    info.makeCg = info.flash && info.romSizeCode > 6;
    info.halfDot = flags.halfDot;
    info.layout = flags.layoutDigit >= 0 && flags.layoutDigit <= 3 ? flags.layoutDigit : 0;

    const bool rowLayout = info.layout == LeftToRight || info.layout == RightToLeft;
    for (int f = 0; f < 4; ++f) {
        int w = leadingDecimal(g.mid(8 * f, 2));
        // A width outside 5..16 falls back to 12, and a height outside 7..32 falls back to 24.
        if (w < 5 || w > 16) w = 12;
        int h = leadingDecimal(g.mid(8 * f + 2, 2));
        if (h < 7 || h > 32) h = 24;
        int x = leadingDecimal(g.mid(8 * f + 4, 2));
        int y = leadingDecimal(g.mid(8 * f + 6, 2));
        // Geometry "12240203" in a row layout gives x 2 and y 24, so 48 bytes per glyph. In a
        // column layout it gives x 12 and y 3, so 36.
        if (rowLayout) {
            if (x > 2) x = 2;
            y = h;
        } else {
            x = w;
            if (y > 4) y = 3;
        }
        // A zero in either byte count zeroes both.
        if (x * y == 0) x = y = 0;
        info.width[f] = w;
        info.height[f] = h;
        info.xBytes[f] = x;
        info.yBytes[f] = y;
        info.bytesPerGlyph[f] = std::min(x * y, 64);
    }
    return info;
}

}  // namespace vx
