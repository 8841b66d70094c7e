#include "core/RomWriters.h"

#include "core/Common.h"
#include "core/Main.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>

namespace vx {

namespace {

inline char Up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
// The image keeps the case of the file it was read from; the record is
// written upper case, so "ff" is an FFh byte as much as "FF".
inline bool IsFFPair(const char *p) { return Up(p[0]) == 'F' && Up(p[1]) == 'F'; }

// Writes the record into o (room for at least 12 + 2 * nBytes characters);
// returns the number of characters written, 0 when there is nothing to write.
int FormatSRecord(char *o, const char *d, int nDigits, const RomAddress &at) {
    int nb = nDigits / 2;
    if (nb <= 0) return 0;
    bool allF = true;
    for (int i = 0; i < nDigits; ++i)
        if (Up(d[i]) != 'F') { allF = false; break; }
    if (allF) return 0;

    int lead = 0;
    while (lead < nb && IsFFPair(d + 2 * lead)) ++lead;
    if (lead < 3) lead = 0;
    int end = nb;
    int trail = 0;
    while (end - trail > lead && IsFFPair(d + 2 * (end - trail - 1))) ++trail;
    if (trail < 3) trail = 0;
    const int n = nb - lead - trail;
    if (n <= 0) return 0;
    const RomAddress a = lead ? at.plus(lead) : at;
    const char *data = d + 2 * lead;

    char *start = o;
    int sum;
    *o++ = 'S';
    if (a.bank != 0) {
        *o++ = '2';
        const int count = n + 4;
        PutHexByte(o, count);
        PutHexByte(o, a.bank);
        PutHexByte(o, a.page);
        PutHexByte(o, a.offset);
        sum = count + (a.bank & 0xFF) + (a.page & 0xFF) + (a.offset & 0xFF);
    } else {
        *o++ = '1';
        const int count = n + 3;
        PutHexByte(o, count);
        PutHexByte(o, a.page);
        PutHexByte(o, a.offset);
        sum = count + (a.page & 0xFF) + (a.offset & 0xFF);
    }
    for (int i = 0; i < n; ++i) {
        const char *p = data + 2 * i;
        sum += HexPairValue(p[0], p[1]);
        *o++ = Up(p[0]);
        *o++ = Up(p[1]);
    }
    PutHexByte(o, 255 - (sum & 0xFF));
    return int(o - start);
}

void AppendLine(QByteArray &out, const char *text) {
    out.append(text);
    out.append("\r\n");
}

}  // namespace

bool AppendSRecord(QByteArray &out, const char *digits, int nDigits, const RomAddress &a) {
    char buf[16 + 2 * 256];
    if (nDigits > 2 * 256) nDigits = 2 * 256;
    const int len = FormatSRecord(buf, digits, nDigits, a);
    if (len == 0) return false;
    out.append(buf, len);
    return true;
}

QString MakeSRecord(const QString &dataHex, const RomAddress &a) {
    const QByteArray d = dataHex.toLatin1();
    QByteArray out;
    if (!AppendSRecord(out, d.constData(), int(d.size()), a)) return {};
    return QString::fromLatin1(out);
}

QString MakeS0Header(const QString &name11) {
    const QString name = name11.left(11);
    char buf[64];
    char *o = buf;
    *o++ = 'S';
    *o++ = '0';
    const int count = int(name.size()) + 3;
    PutHexByte(o, count);
    PutHexByte(o, 0);
    PutHexByte(o, 0);
    int sum = count;
    for (QChar c : name) {
        const int v = c.unicode() > 0xFF ? '?' : c.unicode();
        sum += v;
        PutHexByte(o, v);
    }
    PutHexByte(o, 255 - (sum & 0xFF));
    return QString::fromLatin1(buf, int(o - buf));
}

QString RomHeaderName(const QString &caption) {
    // Characters, not UTF-16 units: a character beyond Latin-1 (one written
    // as a surrogate pair included) takes one place and becomes "?".
    QString chars;
    for (char32_t u : caption.toUcs4()) chars += u > 0xFF ? QLatin1Char('?') : QChar(char16_t(u));
    const QString stem = chars.size() > 4 ? chars.left(chars.size() - 4) : QString();
    return (stem + QString(8, QLatin1Char(' '))).left(8) + QStringLiteral("hex");
}

QByteArray BuildRomHex(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, const QString &headerName, bool skipNvArea,
                       void (*progress)(int)) {
    QByteArray out;
    const int banks = std::max(0, lastBank - firstBank + 1);
    const int pages = std::max(0, lastPage - firstPage + 1);
    out.reserve(64 + qsizetype(banks) * pages * 16 * 46);
    AppendLine(out, MakeS0Header(headerName).toLatin1().constData());

    const double total = 256.0 * lastBank + lastPage + 1;
    int shown = -1;
    char rec[16 + 64];
    for (int bank = firstBank; bank <= lastBank; ++bank) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (progress) {
                const int pct = int(100.0 * (256.0 * bank + page) / total);
                if (pct != shown) { shown = pct; progress(pct); }
            }
            if (skipNvArea && bank == 0 && page >= 0x60 && page <= 0x7F) continue;
            const char *p = img.page(bank, page);
            for (int k = 0; k < 16; ++k) {
                const int len = FormatSRecord(rec, p + 32 * k, 32, RomAddress{bank, page, 16 * k});
                if (len) {
                    rec[len] = '\r';
                    rec[len + 1] = '\n';
                    out.append(rec, len + 2);
                }
            }
        }
    }
    if (lastBank > 0) AppendLine(out, "S804000000FB");
    AppendLine(out, "S9030000FC");
    if (progress) progress(100);
    return out;
}

QByteArray BuildRomBin(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, void (*progress)(int)) {
    QByteArray out;
    const int banks = std::max(0, lastBank - firstBank + 1);
    const int pages = std::max(0, lastPage - firstPage + 1);
    out.resize(qsizetype(banks) * pages * 256);
    char *o = out.data();
    const double total = 256.0 * lastBank + 256;
    int shown = -1;
    for (int bank = firstBank; bank <= lastBank; ++bank) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (progress) {
                const int pct = int(100.0 * (256.0 * bank + page) / total);
                if (pct != shown) { shown = pct; progress(pct); }
            }
            const char *p = img.page(bank, page);
            for (int i = 0; i < 256; ++i, p += 2) *o++ = char(LeadingHexByte(p[0], p[1]));
        }
    }
    if (progress) progress(100);
    return out;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A small file stays in Qt's buffer until commit(), which can report
    // success after its flush failed (a full disk): flush and check first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

namespace {
void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}
}  // namespace

void SaveRomHex(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    QString caption;
    if (Main *w = MainWin()) caption = w->LblROMFile->text();
    else caption = QFileInfo(RomFileName).fileName();
    SaveRomHexTitled(firstBank, firstPage, lastBank, lastPage, path, caption);
}

void RomSizeRange(QChar d, int &lastBank, int &lastPage) {
    lastBank = 0;
    lastPage = 0xFF;
    switch (d.unicode()) {
    case '0': lastPage = 0x1F; break;
    case '1': lastPage = 0x3F; break;
    case '2': lastPage = 0x7F; break;
    case '3': break;
    case '4': lastBank = 1; break;
    case '5': lastBank = 3; break;
    case '6': lastBank = 7; break;
    case '7': lastBank = 15; break;
    case '8': lastBank = 31; break;
    default: lastPage = 0; break;
    }
}

void SaveRomHexTitled(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path,
                      const QString &caption) {
    DlgFlag = true;
    const QString flags = CurRom <= kMaxRomSets ? PaddedRow(CurRom, FlagsRow, 4) : QString(4, QLatin1Char('0'));
    const bool skipNv = flags[3] == QLatin1Char('F');
    const QByteArray text =
        BuildRomHex(RomPage, firstBank, firstPage, lastBank, lastPage, RomHeaderName(caption), skipNv, SetBar);
    if (!WriteWholeFile(path, text)) return;
    SetBar(100);
    DlgFlag = false;
}

void SaveRomBin(int firstBank, int firstPage, int lastBank, int lastPage, const QString &path) {
    DlgFlag = true;
    WaitMs(1000);
    const QByteArray bytes = BuildRomBin(RomPage, firstBank, firstPage, lastBank, lastPage, SetBar);
    if (!WriteWholeFile(path, bytes)) return;
    SetBar(100);
    DlgFlag = false;
}

}  // namespace vx
