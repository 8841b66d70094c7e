#include "printerlink/RomTransfer.h"

#include "core/RomWriters.h"
#include "model/RomSet.h"

#include <algorithm>
#include <cstdint>

namespace vx {

namespace {
// The printer sends upper-case digits only: a lower-case letter is no digit
// in its stream.
int hexValue(char c) { return c >= 'a' && c <= 'f' ? -1 : HexDigitValue(c); }
bool isHex(char c) { return hexValue(c) >= 0; }
// The byte of two characters already checked to be hexadecimal digits, so
// the value is always 0..255.
int byteAt(const QByteArray &t, int pos) {  // pos counted from 0
    return hexValue(t[pos]) * 16 + hexValue(t[pos + 1]);
}
bool isStreamChar(int b) { return b == 'S' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F'); }
}  // namespace

RomSendRange RomSendRangeOf(int sizeDigit) {
    if (sizeDigit < 0 || sizeDigit > 8) return {QStringLiteral("?" "?(512K) (000000h -- 00FFFFh)"), 0, 0xFF};
    RomSendRange r;
    r.lastBank = RomSizeLastPage(sizeDigit) >> 8;
    r.lastPage = RomSizeLastPage(sizeDigit) & 0xFF;
    const std::uint32_t lastByte = std::uint32_t(RomSizeLastPage(sizeDigit)) * 256u + 255u;
    r.sizeText = RomSizeCaption(sizeDigit) +
                 QStringLiteral(" (000000h -- %1h)").arg(QString::number(lastByte, 16).toUpper().rightJustified(6, QLatin1Char('0')));
    return r;
}

RomSendRange RomSendRangeOfSet(int set) {
    const QString flags = (set >= 0 && set <= kMaxRomSets) ? RomData[set][FlagsRow] : QString();
    return RomSendRangeOf(DecodeFlagsRow(flags).sizeDigit);
}

bool AppendRomSendLine(QByteArray &line, const RomImage &img, int bank, int page, int k) {
    const RomAddress a{bank, page, 16 * k};
    if (!AppendSRecord(line, img.digits(a), 32, a)) return false;
    line.append("\r\n", 2);
    return true;
}

QByteArray RomSendLine(const RomImage &img, int bank, int page, int k) {
    QByteArray line;
    AppendRomSendLine(line, img, bank, page, k);
    return line;
}

QString RomSendAddressText(int bank, int page, int offset) {
    return RomAddress{bank, page, offset}.text() + "h";
}

RomStreamReader::Step RomStreamReader::Feed(int byte) {
    if (!isStreamChar(byte)) return error(Fault::BadByte);
    // After the leading "S" of a record only hexadecimal digits may follow:
    // an "S" inside the count, address or data breaks the record.
    if (byte == 'S' && !text_.isEmpty() && text_[0] == 'S') return error(Fault::BadDigit);
    text_.append(char(byte));
    if (text_.size() > 200) {
        // No record of the stream is this long: start collecting afresh.
        text_.clear();
        return Step::More;
    }
    const bool tail = text_.endsWith("0D0A");
    // Where the count field can be read, the record ends only where it says:
    // "0D0A" inside the data is data.
    if (text_.size() >= 4 && text_[0] == 'S' && hexValue(text_[2]) >= 0 && hexValue(text_[3]) >= 0) {
        const int expected = (byteAt(text_, 2) + 2) * 2 + 4;
        if (text_.size() < expected) return Step::More;
        // A record that does not end where its count says is broken.
        return tail ? endRecord() : error(Fault::CountOverrun);
    }
    return tail ? endRecord() : Step::More;
}

RomStreamReader::Step RomStreamReader::endRecord() {
    progress_ = progress_ > 80 ? 20 : progress_ + 1;
    QByteArray t = text_.left(text_.size() - 4);
    text_.clear();
    if (t.size() <= 9) return error(Fault::ShortRecord);
    // Every field is read as bytes below, so every character after the
    // record's "S" must be a digit; text that does not start a record is
    // passed over as an unknown type.
    if (t[0] == 'S' && !std::all_of(t.cbegin() + 1, t.cend(), isHex)) return error(Fault::BadDigit);
    const QByteArray type = t.left(2);
    if (type == "S1" || type == "S2") {
        if (endSeen_) return Step::Record;
        const int count = byteAt(t, 2);
        if (t.size() != (count + 2) * 2) return error(Fault::LengthMismatch);
        int sum = 0;
        const int last = int(t.size()) / 2 - 1;  // byte index of the checksum
        for (int i = 1; i < last; ++i) sum += byteAt(t, 2 * i);
        if (byteAt(t, 2 * last) != 255 - (sum % 256)) return error(Fault::BadChecksum);
        RomAddress a;
        int dataPos;
        if (type == "S1") {
            a = {0, byteAt(t, 4), byteAt(t, 6)};
            dataPos = 8;
        } else {
            a = {byteAt(t, 4), byteAt(t, 6), byteAt(t, 8)};
            dataPos = 10;
        }
        const int n = (int(t.size()) - 2 - dataPos) / 2;
        if (n <= 0) return Step::Record;
        // Nothing is stored beyond bank 31: a record that would reach past
        // the image is refused whole.
        // The fields are bytes 0..255 here; the sum cannot wrap.
        if (a.bank >= kBanks || std::int64_t(a.linear()) + n > std::int64_t(kBanks) * 0x10000)
            return error(Fault::BeyondImage);
        for (int i = 0; i < n; ++i) {
            char *d = img_.digits(a);
            d[0] = kHexUpper[hexValue(t[dataPos + 2 * i])];
            d[1] = kHexUpper[hexValue(t[dataPos + 2 * i + 1])];
            a.step();
        }
        ++stored_;
    } else if (type == "S8" || type == "S9") {
        endSeen_ = true;
    }
    return Step::Record;
}

}  // namespace vx
