#include "SharedData.h"

namespace vx {

namespace {
int hexVal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}
const char kHex[] = "0123456789ABCDEF";
}  // namespace

QString RomAddress::text() const {
    char s[7];
    const int v[3] = {bank, page, offset};
    for (int i = 0; i < 3; ++i) {
        s[2 * i] = kHex[(v[i] >> 4) & 0xF];
        s[2 * i + 1] = kHex[v[i] & 0xF];
    }
    s[6] = 0;
    return QString::fromLatin1(s);
}

RomAddress RomAddress::parse(const QString &six) {
    QString t = (six + "000000").left(6);
    auto two = [&](int i) { return hexVal(t[i].toLatin1()) * 16 + hexVal(t[i + 1].toLatin1()); };
    return {two(0), two(2), two(4)};
}

int RomImage::byteAt(const RomAddress &a) const {
    const char *d = digits(a);
    return hexVal(d[0]) * 16 + hexVal(d[1]);
}

void RomImage::setByte(const RomAddress &a, int v) {
    char *d = digits(a);
    d[0] = kHex[(v >> 4) & 0xF];
    d[1] = kHex[v & 0xF];
}

void RomImage::fillRange(std::uint32_t from, std::uint32_t to, char hi, char lo) {
    for (std::uint32_t a = from; a <= to && a < 0x200000; ++a) {
        char *d = buf_.data() + std::size_t(a) * 2;
        d[0] = hi;
        d[1] = lo;
    }
}

void InitGlobalData() {
    Starting = true;
    RomFileName.clear();
    for (auto &m : Models) m.clear();
    ModelCount = 0;
    for (auto &c : CodePages) c.clear();
    for (auto &c : IntlChars) c.clear();
    for (auto &set : RomData)
        for (auto &row : set) row.clear();
    RomCount = 0;
    CareerCount = 0;
    IfParallel = 0;
    RPort = 1;
    PPort = 1;
    Baud100 = 192;
    Parity = 0;
    BitLen = 8;
    XonXoff = 0;
    RomEdited = false;
    CellHit = false;
    // The shared file dialog always asks before overwriting and requires
    // existing folders and files; the seam applies those options itself.
}

QString PaddedRow(int set, int row, int length) {
    return (RomData[set][row] + QString(length, '0'));
}

}  // namespace vx
