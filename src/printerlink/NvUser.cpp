/*
 * Holds the rules for the printer's NV glyph area: which Font A and Font B tables a ROM set can
 * register, the hex commands that register, clear and read them, and how a read reply is checked
 * and turned back into hex digits.
 */
#include "printerlink/NvUser.h"

namespace vx {

NvLayout NvLayoutOf(int set) {
    NvLayout l;
    // A set outside 0..kMaxRomSets offers no table.
    if (set < 0 || set > kMaxRomSets) return l;
    const QString row = PaddedRow(set, 60, 24).toUpper();
    const bool sizeA = BytesPerGlyph[0] == kNvFontABytes;
    const bool sizeB = BytesPerGlyph[1] == kNvFontBBytes;
    // A table is offered only when the row names its NV address and the font's glyph size matches
    // the NV table's.
    l.fontA = row.left(6) == QLatin1String("006000") && sizeA;
    l.fontB = row.mid(6, 6) == QLatin1String("007200") && sizeB;
    // Both only when the row names no Font C or Font D table.
    l.both = row.left(24) == QLatin1String("006000007200000000000000") && sizeA && sizeB;
    return l;
}

QString NvRegistrationCommand(int mode, const QString &clearParameter) {
    switch (mode) {
    case 0: return QStringLiteral("1C673300006000000020");
    case 1: return QStringLiteral("1C673300006000000012");
    case 2: return QStringLiteral("1C67330000720000000E");
    default:
        if (clearParameter.isEmpty()) return {};
        return QStringLiteral("1B5A") + clearParameter.toUpper();
    }
}

void NvPageRange(int mode, int &first, int &last) {
    switch (mode) {
    // Font A takes 128 × 36 = 4608 bytes, the 18 pages from 60h to 71h; Font B takes 128 × 27 =
    // 3456 bytes, which fit in the 14 pages from 72h to 7Fh.
    case 0: first = 0x60; last = 0x7F; break;
    case 1: first = 0x60; last = 0x71; break;
    case 2: first = 0x72; last = 0x7F; break;
    // With first 1 and last 0, any loop from first to last runs no times.
    default: first = 1; last = 0; break;
    }
}

RomAddress NvGlyphAddress(bool fontB, int k) {
    const RomAddress start = fontB ? RomAddress{0, 0x72, 0} : RomAddress{0, 0x60, 0};
    // Glyph k lies k glyph sizes past the table start; for example, Font A glyph 7 starts 7 × 36 =
    // 252 bytes in, at offset FCh of page 60h.
    return start.plus(k * (fontB ? kNvFontBBytes : kNvFontABytes));
}

QString NvReadCommand(bool fontB, int k) {
    const RomAddress a = NvGlyphAddress(fontB, k);
    const QString t = a.text();  // BBPPOO
    // The offset digits come before the page digits, so Font A glyph 7 reads 1C673400FC6000002400.
    return QStringLiteral("1C673400") + t.mid(4, 2) + t.mid(2, 2) + QStringLiteral("0000") +
           (fontB ? QStringLiteral("1B00") : QStringLiteral("2400"));
}

// The result is 38 bytes for Font A and 29 for Font B.
int NvReplyLength(bool fontB) { return (fontB ? kNvFontBBytes : kNvFontABytes) + 2; }

QString NvReplyGlyph(const QByteArray &reply, bool fontB, int k) {
    // Only the 128 glyphs of the table: any other k would address bytes
    // outside the NV area (or before the image).
    if (k < 0 || k >= kNvGlyphs || reply.size() != NvReplyLength(fontB)) return {};
    if (quint8(reply.front()) != 0x5F || quint8(reply.back()) != 0x00) return {};
    // The leading 5Fh and trailing 00h are dropped, so a Font A reply yields 72 hex digits.
    return BytesToHex(reply.mid(1, reply.size() - 2));
}

QString NvClearNotSetText() {
    return QStringLiteral("The NV clear parameter is not set in Vemtarix.ini.\r\n"
                          "Add the line NvClearParameter= with its 38 hexadecimal digits to the [Set] section.");
}

}  // namespace vx
