/*
 * Turns a ROM data set's location rows into text fields and moves bytes between those fields and
 * the open image. Parsing gives an address and a length, length() clips that length at the image
 * end, and reads go byte by byte through linear addresses. ChangeRomText builds the new bytes,
 * compares them with the stored ones and only on a difference hands them to EditImage as hex.
 */
#include "core/RomText.h"

#include "core/Glyph.h"

#include <algorithm>

namespace vx {

namespace {
int hexField(const QString &two) {
    bool ok = false;
    const int v = two.toInt(&ok, 16);
    // A field that is not a number, or is negative, reads as 0.
    return ok && v >= 0 ? v : 0;
}
int decField(const QString &two) {
    bool ok = false;
    const int v = two.trimmed().toInt(&ok, 10);
    return ok && v >= 0 ? v : 0;
}
}  // namespace

int RomTextField::length() const { return std::min(maxLen, BytesToImageEnd(adr)); }

RomTextField ParseTextLocation(const QString &row) {
    // Short rows are padded with zeros to eight characters, so "0A1B" reads as bank 0Ah, page 1Bh,
    // offset 0.
    const QString r = (row + QStringLiteral("00000000")).left(8);
    RomTextField f;
    f.adr.bank = hexField(r.mid(0, 2));
    f.adr.page = hexField(r.mid(2, 2));
    f.adr.offset = hexField(r.mid(4, 2));
    if (f.adr.bank > 31) f.adr.bank = 0;
    // The length is the row's last two characters, as the menu enabling reads it.
    f.maxLen = std::clamp(decField(row.right(2)), 1, kRomTextMax);
    return f;
}

RomTextField RomTextFieldOf(int set, bool version) {
    if (set < 0 || set > kMaxRomSets) return ParseTextLocation(QString());
    return ParseTextLocation(RomData[set][version ? VersionLocRow : ModelNameLocRow]);
}

int BytesToImageEnd(const RomAddress &a) {
    if (!a.inImage()) return 0;
    return int(kImageBytes - a.linear());
}

QByteArray ReadRomBytes(const RomAddress &a, int n) {
    n = std::clamp(n, 0, BytesToImageEnd(a));
    QByteArray out(n, '\0');
    // linear() is taken only when there is at least one byte to read, which means the address lies
    // in the image.
    std::uint32_t lin = n ? a.linear() : 0;
    for (int i = 0; i < n; ++i, ++lin) out[i] = char(RomPage.byteAt(RomAddress::fromLinear(lin)));
    return out;
}

QByteArray StoredRomText(const RomTextField &f) { return ReadRomBytes(f.adr, f.length()); }

QString RomTextOf(const QByteArray &stored, int maxLen) {
    QString t = QString::fromLatin1(stored.left(std::max(maxLen, 0)));
    int end = int(t.size());
    while (end > 0 && t[end - 1] == QLatin1Char(' ')) --end;
    return t.left(end);
}

QString FillRomText(const QString &text) {
    QString t = text.left(kRomTextMax);
    return t + QString(kRomTextMax - t.size(), QLatin1Char(' '));
}

QByteArray RomTextBytes(const QString &text, int len) {
    QByteArray out(std::max(len, 0), ' ');
    for (int i = 0; i < out.size() && i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A character up to FFh keeps its one byte (é stays E9h); a character above it becomes
        // '?', and bytes past the text stay blanks.
        out[i] = u <= 0xFF ? char(u) : '?';
    }
    return out;
}

bool ChangeRomText(const RomTextField &f, const QString &newText) {
    const int len = f.length();
    const QByteArray bytes = RomTextBytes(newText, len);
    // Equal bytes make no edit at all.
    if (bytes == StoredRomText(f)) return false;
    EditImage(f.adr, BytesToHex(bytes));
    return true;
}

}  // namespace vx
