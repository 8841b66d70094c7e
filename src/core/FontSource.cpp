#include "core/FontSource.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/RomWriters.h"

#include <QProgressBar>

namespace vx {

namespace {

QString CodeText(int c) { return Hex2(c) + QLatin1Char('h'); }

QString DataLine(const QString &digits, int from, int count, bool dataB) {
    QString s = dataB ? QStringLiteral("\t.data.b\t") : QStringLiteral("\tDB\t");
    for (int i = 0; i < count; ++i) {
        if (i) s += QLatin1Char(',');
        const QString d = digits.mid(2 * (from + i), 2);
        if (dataB) s += QStringLiteral("h'") + d;
        else s += QLatin1Char('0') + d + QLatin1Char('h');
    }
    return s;
}

bool ColumnLayout(int layout) { return layout == UpToDown || layout == DownToUp; }

int HexLead(const QString &pair) {
    // A pair read from its leading hexadecimal digits; none gives 0.
    int v = 0;
    for (QChar c : pair) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0 || c.unicode() > 0x7F) break;
        v = v * 16 + d;
    }
    return v;
}

// Appends the glyph's data lines; comment goes after a TAB on the last line
// when not empty.
void AppendGlyphLines(QStringList &out, const QString &digits, int style, int layout, int xb, int yb,
                      const QString &tailComment) {
    const QStringList lines =
        FormatGlyphLines(digits, style == StyleDataB, layout, xb, yb).split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && !tailComment.isEmpty()) out << lines[i] + QLatin1Char('\t') + tailComment;
        else out << lines[i];
    }
}

QString FontLetter(int f) { return QString(QChar('A' + std::clamp(f, 0, 3))); }

void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}

}  // namespace

QString FormatGlyphLines(const QString &digits, bool dataB, int layout, int xb, int yb) {
    const int n = int(digits.size()) / 2;
    if (digits.size() <= 20) return DataLine(digits, 0, n, dataB);
    QStringList lines;
    if (ColumnLayout(layout)) {
        for (int c = 0; c < xb; ++c) lines << DataLine(digits, c * yb, yb, dataB);
    } else {
        for (int r = 0; r < yb; ++r) lines << DataLine(digits, r * xb, xb, dataB);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString FormatGlyphDb(const QString &digits) {
    const int f = std::clamp<int>(FontType, 0, 3);
    return FormatGlyphLines(digits, false, GlyphLayout, FontXBytes[f], FontYBytes[f]);
}

QString FormatGlyphDataB(const QString &digits) {
    const int f = std::clamp<int>(FontType, 0, 3);
    return FormatGlyphLines(digits, true, GlyphLayout, FontXBytes[f], FontYBytes[f]);
}

std::optional<QStringList> BuildCodePageFont(const RomImage &img, const CodePageExport &e,
                                             const std::function<void(int)> &progress) {
    QStringList out;
    const int first = e.firstCode, last = e.lastCode;
    if (e.style != StyleMotorola) {
        out << QStringLiteral(";  Model:") + e.modelName + QStringLiteral("   Ver:") + e.romVersion;
        out << QStringLiteral("; ===== ") + e.codePageName + QStringLiteral("    [Font-") + FontLetter(e.fontType) +
                   QStringLiteral("] =====   ") + e.date + QStringLiteral("  ") + e.time;
        out << QStringLiteral(";     ( ") + CodeText(first) + QStringLiteral(" --- ") + CodeText(last) +
                   QStringLiteral(" )");
        out << QStringLiteral("; ");
    }
    const bool commentLine = e.xb >= 2 && e.yb >= 2;
    std::uint32_t lin = e.tableAdr.linear();
    const int n = e.bytesPerGlyph;
    for (int c = first; c <= last; ++c) {
        if (e.style != StyleMotorola && (c == first || c % 16 == 0)) {
            out << QString();
            out << QStringLiteral("; ===== ") + CodeText(c) + QStringLiteral(" =====");
        }
        if (progress) progress(int(100.0 * (c - first) / (last - first + 1)));
        // A glyph whose bytes would run past the image's last byte fails the save.
        if (lin + std::uint32_t(n) > 0x200000u) return std::nullopt;
        const RomAddress at = RomAddress::fromLinear(lin);
        const QString digits = QString::fromLatin1(img.data() + std::size_t(lin) * 2, 2 * n);
        lin += n;
        switch (e.style) {
        case StyleMotorola: {
            const QString rec = MakeSRecord(digits, at);
            if (!rec.isEmpty()) out << rec;
            break;
        }
        case StyleHd:
            out << QStringLiteral("HD ") + digits + QStringLiteral("   ;") + CodeText(c);
            break;
        default:
            if (commentLine) {
                out << QStringLiteral("; ") + CodeText(c);
                AppendGlyphLines(out, digits, e.style, e.layout, e.xb, e.yb, QString());
            } else {
                AppendGlyphLines(out, digits, e.style, e.layout, e.xb, e.yb, QStringLiteral("; ") + CodeText(c));
            }
        }
    }
    if (e.style == StyleMotorola) out << QStringLiteral("S9030000FC");
    if (progress) progress(100);
    return out;
}

std::optional<QStringList> BuildIntlCharFont(const RomImage &img, const IntlExport &e,
                                             const std::function<void(int)> &progress) {
    QStringList out;
    if (e.style != StyleMotorola) {
        out << QStringLiteral(";  Model:") + e.modelName + QStringLiteral("   Ver:") + e.romVersion;
        out << QStringLiteral("; ===== International character    [Font-") + FontLetter(e.fontType) +
                   QStringLiteral("] =====   ") + e.date + QStringLiteral("  ") + e.time;
        out << QStringLiteral("; ");
    }
    const int n = e.bytesPerGlyph;
    const QString zeros72(72, QLatin1Char('0'));
    for (int set = 1; set <= kMaxIntlSets; ++set) {
        if (progress) progress(5 * (set - 1) + 2);
        const QString b = (e.rows[set] + QString(288, QLatin1Char('0'))).mid(72 * e.fontType, 72);
        const QString presence = e.presence + QString(100, QLatin1Char('0'));
        if (b == zeros72 || presence[60 + set - 1] != QLatin1Char('1')) continue;
        if (e.style != StyleMotorola) out << QStringLiteral("; ===== ") + e.names[set] + QStringLiteral(" =====");
        for (int k = 0; k < 12; ++k) {
            const QString a = b.mid(6 * k, 6);
            if (a == QStringLiteral("000000")) continue;
            const RomAddress at{HexLead(a.mid(0, 2)), HexLead(a.mid(2, 2)), HexLead(a.mid(4, 2))};
            // A slot outside the image, or a glyph running past its end, fails the save.
            if (at.bank >= kBanks || at.linear() + std::uint32_t(n) > 0x200000u) return std::nullopt;
            const QString digits = QString::fromLatin1(img.digits(at), 2 * n);
            out << QStringLiteral("; ") + CodeText(IntlCodes[k]);
            switch (e.style) {
            case StyleMotorola: {
                const QString rec = MakeSRecord(digits, at);
                if (!rec.isEmpty()) out << rec;
                break;
            }
            case StyleHd:
                out << QStringLiteral("HD ") + digits;
                break;
            default:
                AppendGlyphLines(out, digits, e.style, e.layout, e.xb, e.yb, QString());
            }
        }
        out << QString();
    }
    if (e.style == StyleMotorola) out << QStringLiteral("S9030000FC");
    if (progress) progress(100);
    return out;
}

namespace {

template <class T>
void FillCommon(T &e, int style) {
    const int f = std::clamp<int>(FontType, 0, 3);
    e.style = style;
    e.fontType = f;
    e.layout = GlyphLayout;
    e.xb = FontXBytes[f];
    e.yb = FontYBytes[f];
    e.bytesPerGlyph = BytesPerGlyph[f];
    e.date = HeaderDate();
    e.time = HeaderTime();
    if (Main *w = MainWin()) {
        e.modelName = w->LblModelName->text();
        e.romVersion = w->LblROMVersion->text();
    }
}

}  // namespace

void SaveCodePageFont(const QString &path, int style) {
    DlgFlag = true;
    CodePageExport e;
    FillCommon(e, style);
    e.tableAdr = TableAdr;
    e.firstCode = FirstCode;
    e.lastCode = LastCode;
    if (Main *w = MainWin()) {
        e.codePageName = w->LblCodePage->text();
        if (w->LblCodeH[0]->text() != QStringLiteral("00h")) {
            e.firstCode += 0x80;
            e.lastCode += 0x80;
        }
    }
    const auto lines = BuildCodePageFont(RomPage, e, SetBar);
    if (!lines || !WriteTextFile(path, *lines)) return;
    DlgFlag = false;
}

void SaveIntlCharFont(const QString &path, int style) {
    DlgFlag = true;
    IntlExport e;
    FillCommon(e, style);
    if (CurRom <= kMaxRomSets) {
        for (int n = 1; n <= kMaxIntlSets; ++n) e.rows[n] = RomData[CurRom][IntlCharRowBase + n];
        e.presence = RomData[CurRom][PresenceRow];
    }
    for (int n = 1; n <= kMaxIntlSets; ++n) e.names[n] = IntlChars[n];
    const auto lines = BuildIntlCharFont(RomPage, e, SetBar);
    if (!lines || !WriteTextFile(path, *lines)) return;
    DlgFlag = false;
}

}  // namespace vx
