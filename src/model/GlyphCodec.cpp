/*
 * Moves one glyph between bytes, a dot grid and the image's hex digits. Every bit position comes
 * from BitDotOf, so encoding reads back exactly the dots that decoding sets.
 */
#include "model/GlyphCodec.h"

#include "model/Hex.h"

namespace vx {

DotGrid EmptyGrid(int layout, const GlyphGeom &g) {
    return IsColumnLayout(layout) ? DotGrid(g.xb, 8 * g.yb) : DotGrid(8 * g.xb, g.yb);
}

DotGrid DecodeGlyph(const QByteArray &bytes, int layout, const GlyphGeom &g) {
    DotGrid d = EmptyGrid(layout, g);
    const int n = g.bytes();
    // Bytes beyond the input leave their dots clear.
    for (int k = 0; k < n && k < bytes.size(); ++k) {
        const unsigned v = static_cast<unsigned char>(bytes[k]);
        for (int t = 0; t < 8; ++t) {
            const GlyphBitDot p = BitDotOf(layout, k, t, g.xb, g.yb);
            d.set(p.x, p.y, (v >> p.bit) & 1);
        }
    }
    return d;
}

QByteArray EncodeGlyph(const DotGrid &d, int layout, const GlyphGeom &g) {
    const int n = g.bytes();
    QByteArray out(n, '\0');
    for (int k = 0; k < n; ++k) {
        unsigned v = 0;
        for (int t = 0; t < 8; ++t) {
            const GlyphBitDot p = BitDotOf(layout, k, t, g.xb, g.yb);
            if (d.at(p.x, p.y)) v |= 1u << p.bit;
        }
        out[k] = char(v);
    }
    return out;
}

QByteArray HexToBytes(const QString &hex) {
    QByteArray out(hex.size() / 2, '\0');
    // An odd last digit is dropped by the size halving.
    for (int i = 0; i < out.size(); ++i) out[i] = char(HexPairValue(hex[2 * i], hex[2 * i + 1]));
    return out;
}

QString BytesToHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QString ReadGlyphHex(const RomImage &image, const RomAddress &a, int nBytes) {
    if (!a.inImage() || nBytes <= 0) return QString(2 * std::max(nBytes, 0), '0');
    // Takes the rest of a's page, 256 - offset bytes as digits. When that is under 128 digits, 64
    // bytes of the next page are added, and page 255 wraps to page 0 of the next bank. For offset
    // 240, 32 digits plus 128 give 80 bytes.
    QString s = QString::fromLatin1(image.digits(a), 2 * (256 - a.offset));
    if (s.size() < 128) {
        RomAddress next{a.bank, a.page + 1, 0};
        if (next.page > 255) { next.page = 0; ++next.bank; }
        if (next.bank < kBanks) s += QString::fromLatin1(image.page(next.bank, next.page), 128);
    }
    // Beyond what the image gave, 0 digits fill up to nBytes.
    if (s.size() < 2 * nBytes) s += QString(2 * nBytes - s.size(), '0');
    return s.left(2 * nBytes);
}

void WriteGlyphHex(RomImage &image, const RomAddress &a, QStringView hex) {
    if (!a.inImage()) return;
    std::uint32_t lin = a.linear();
    for (qsizetype i = 0; i + 1 < hex.size() && lin < kImageBytes; i += 2, ++lin) {
        const int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
        // A bad pair still advances lin, so the bytes after it land at their own addresses.
        if (hi < 0 || lo < 0) continue;
        char *d = image.data() + std::size_t(lin) * 2;
        d[0] = kHexUpper[hi];
        d[1] = kHexUpper[lo];
    }
}

}  // namespace vx
