/*
 * Encodes glyphs into bytes and places them in an image that tracks which bytes were written. It
 * also writes a byte range of that image as Motorola S-records. EncodeGlyph and StoredDot read the
 * same layout rule in opposite directions, and EncodeKanji reuses EncodeGlyph with three or two
 * bytes per line. SRecordFile cuts the image into 16-byte pieces and hands each one to
 * MakeSRecord.
 */
#include "RomImage.h"

#include <QFileInfo>

namespace mkdemo {

std::vector<std::uint8_t> EncodeGlyph(const Bitmap &glyph, int layout, int xb, int yb) {
    std::vector<std::uint8_t> out(std::size_t(xb) * yb, 0);
    const bool columns = layout == 0 || layout == 1;
    const bool highFirst = layout == 0 || layout == 2;
    for (std::size_t k = 0; k < out.size(); ++k) {
        std::uint8_t v = 0;
        for (int i = 0; i < 8; ++i) {
            // In column layouts byte k covers column k / yb, dots 8 × (k % yb) and the seven below
            // it; with yb 3, byte 4 is column 1, rows 8 to 15. Row layouts walk across rows the
            // same way. Layouts 0 and 2 put the first dot in bit 7, layouts 1 and 3 in bit 0.
            const int x = columns ? int(k) / yb : 8 * (int(k) % xb) + i;
            const int y = columns ? 8 * (int(k) % yb) + i : int(k) / xb;
            if (glyph.at(x, y)) v |= highFirst ? 0x80 >> i : 1 << i;
        }
        out[k] = v;
    }
    return out;
}

bool StoredDot(const std::vector<std::uint8_t> &bytes, int layout, int xb, int yb, int x, int y) {
    std::size_t k;
    int bit;  // 0 = the first dot of the byte
    if (layout == 0 || layout == 1) {
        k = std::size_t(x) * yb + y / 8;
        bit = y % 8;
    } else {
        k = std::size_t(y) * xb + x / 8;
        bit = x % 8;
    }
    if (k >= bytes.size()) return false;
    const int mask = (layout == 0 || layout == 2) ? 0x80 >> bit : 1 << bit;
    return bytes[k] & mask;
}

// Each slot is 80h bytes and lo stays under 80h, so one hi row of slots fits in 4000h. For
// example, hi 30h, lo 21h starts at C1080h.
int KanjiSlot(int hi, int lo) { return hi * 0x4000 + lo * 0x80; }

std::vector<std::uint8_t> EncodeKanji(const Bitmap &glyph, int layout) {
    const int groups = glyph.w / 8;  // 3 for 24x24, 2 for 16x16
    return layout == 0 || layout == 1 ? EncodeGlyph(glyph, layout, glyph.w, groups)
                                      : EncodeGlyph(glyph, layout, groups, glyph.h);
}

bool RomImage::write(int address, const std::vector<std::uint8_t> &data, QString *error) {
    if (address < 0 || address + int(data.size()) > ImageBytes) {
        *error = QString("write at %1h runs past the image").arg(QString::number(address, 16).toUpper());
        return false;
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t a = std::size_t(address) + i;
        // Each byte is checked just before it is written, so a failing call leaves the bytes
        // before the clash already written.
        if (owner_[a] && bytes_[a] != data[i]) {
            *error = QString("two tables claim %1h").arg(QString("%1").arg(qulonglong(a), 6, 16, QChar('0')).toUpper());
            return false;
        }
        bytes_[a] = data[i];
        owner_[a] = 1;
    }
    return true;
}

int RomImage::firstUsed(int from, int to) const {
    for (int a = from; a < to; ++a)
        if (owner_[std::size_t(a)]) return a;
    return -1;
}

namespace {
QString Hex2(int v) { return QString("%1").arg(v & 0xFF, 2, 16, QChar('0')).toUpper(); }
}  // namespace

QString MakeSRecord(const std::vector<std::uint8_t> &data, int address) {
    std::size_t first = 0, end = data.size();
    std::size_t lead = 0, trail = 0;
    while (lead < data.size() && data[lead] == 0xFF) ++lead;
    if (lead == data.size()) return {};
    while (trail < data.size() && data[data.size() - 1 - trail] == 0xFF) ++trail;
    // Runs of one or two FFh stay in the record. A piece starting with four FFh is sent from its
    // fifth byte, at address + 4.
    if (lead >= 3) first = lead;
    if (trail >= 3) end = data.size() - trail;
    address += int(first);
    const int bank = address >> 16 & 0xFF, page = address >> 8 & 0xFF, offset = address & 0xFF;
    const int n = int(end - first);
    QString line;
    int sum;
    if (bank != 0) {
        line = "S2" + Hex2(n + 4) + Hex2(bank) + Hex2(page) + Hex2(offset);
        sum = n + 4 + bank + page + offset;
    } else {
        line = "S1" + Hex2(n + 3) + Hex2(page) + Hex2(offset);
        sum = n + 3 + page + offset;
    }
    for (std::size_t i = first; i < end; ++i) {
        line += Hex2(data[i]);
        sum += data[i];
    }
    // The count covers the address, data and checksum bytes. The checksum is the ones' complement
    // of the low byte of the sum of count, address and data.
    return line + Hex2(255 - sum % 256);
}

QByteArray SRecordFile(const RomImage &image, int romBytes, bool flash, const QString &fileName) {
    QByteArray out;
    auto put = [&](const QString &line) {
        if (!line.isEmpty()) out += line.toLatin1() + "\r\n";
    };
    const QString base = QFileInfo(fileName).completeBaseName();
    const QByteArray name = (base + QString(8, ' ')).left(8).toLatin1() + "hex";
    // The name, padded or cut to eight characters with "hex" added, is built as an S1 record at
    // address 0 and then retyped to S0. The type digit is not part of the checksum, so the
    // checksum stays valid.
    QString header = MakeSRecord(std::vector<std::uint8_t>(name.begin(), name.end()), 0);
    header[1] = '0';
    put(header);
    for (int a = 0; a < romBytes; a += 16) {
        if (flash && a >= 0x6000 && a < 0x8000) continue;
        const auto &b = image.bytes();
        put(MakeSRecord(std::vector<std::uint8_t>(b.begin() + a, b.begin() + a + 16), a));
    }
    if (romBytes > 0x10000) put("S804000000FB");
    put("S9030000FC");
    return out;
}

}  // namespace mkdemo
