/*
 * Converts a RomAddress to and from six-digit BBPPOO text, and reads, writes and fills image bytes
 * directly in the RomImage digit buffer, two ASCII hexadecimal digits per byte.
 */
#include "model/RomImage.h"

#include "model/Hex.h"

namespace vx {

QString RomAddress::text() const {
    char s[6];
    char *o = s;
    PutHexByte(o, bank);
    PutHexByte(o, page);
    PutHexByte(o, offset);
    return QString::fromLatin1(s, 6);
}

RomAddress RomAddress::parse(const QString &six) {
    // Short text is padded with zeros before six characters are kept, so "1A" parses as bank 1Ah,
    // page 0, offset 0.
    const QString t = (six + QStringLiteral("000000")).left(6);
    auto two = [&](int i) { return HexPairValue(t[i].toLatin1(), t[i + 1].toLatin1()); };
    return {two(0), two(2), two(4)};
}

int RomImage::byteAt(const RomAddress &a) const {
    const char *d = digits(a);
    return HexPairValue(d[0], d[1]);
}

void RomImage::setByte(const RomAddress &a, int v) {
    char *d = digits(a);
    PutHexByte(d, v);
}

void RomImage::fillRange(std::uint32_t from, std::uint32_t to, char hi, char lo) {
    for (std::uint32_t a = from; a <= to && a < kImageBytes; ++a) {
        char *d = buf_.data() + std::size_t(a) * 2;
        d[0] = hi;
        d[1] = lo;
    }
}

}  // namespace vx
