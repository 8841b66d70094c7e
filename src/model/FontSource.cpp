#include "model/FontSource.h"

#include "model/GlyphCodec.h"
#include "model/Hex.h"
#include "model/SRecordWriters.h"

#include <algorithm>

namespace vx {

namespace {

QString DataLine(const QString &digits, int from, int count, bool dataB) {
    return FormatDataLine(dataB ? QLatin1String(".data.b") : QLatin1String("DB"),
                          QStringView(digits).mid(2 * from, 2 * count), dataB);
}

// A slot address field: the pair read from its leading hexadecimal digits.
int HexLead(const QString &pair) {
    return LeadingHexByte(pair.size() > 0 ? pair[0].unicode() : -1, pair.size() > 1 ? pair[1].unicode() : -1);
}

// Appends one glyph's data lines in the style: the S-record at its address
// (none for a glyph of all FFh bytes), an HD line, or DB / .data.b lines.
// hdTail and dbTail are added to the HD line and to the last DB / .data.b
// line.
void AppendGlyph(QStringList &out, const QString &digits, const RomAddress &at, int style, int layout, int xb,
                 int yb, const QString &hdTail, const QString &dbTail) {
    switch (style) {
    case StyleMotorola: {
        const QString rec = MakeSRecord(digits, at);
        if (!rec.isEmpty()) out << rec;
        break;
    }
    case StyleHd:
        out << QStringLiteral("HD ") + digits + hdTail;
        break;
    default: {
        const QStringList lines =
            FormatGlyphLines(digits, style == StyleDataB, layout, xb, yb).split(QStringLiteral("\r\n"));
        out << lines;
        if (!dbTail.isEmpty()) out.last() += dbTail;
    }
    }
}

QString FontLetter(int f) { return QString(QChar('A' + std::clamp(f, 0, 3))); }

// The "H," that ends the DB item starting at or after `from`, read as if a
// comma followed the line; -1 when there is none.
qsizetype FindDbItemEnd(QStringView rest, qsizetype from) {
    const qsizetype pos = rest.indexOf(u"H,", from);
    if (pos >= 0) return pos;
    const qsizetype last = rest.size() - 1;
    return last >= 0 && last >= from && rest[last] == QLatin1Char('H') ? last : -1;
}

}  // namespace

QString SourceLineDigits(const QString &line, const SourceLineRules &rules) {
    QString s = line.toUpper();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const qsizetype semi = s.indexOf(QLatin1Char(';'));
    if (semi >= 0) s.truncate(semi);
    // The line is taken apart in views of its one upper-case copy: the first
    // word, and what follows its first blank, trimmed.
    const QStringView v = QStringView(s).trimmed();
    const qsizetype blank = v.indexOf(QLatin1Char(' '));
    const QStringView head = blank < 0 ? v : v.left(blank);
    const QStringView rest = blank < 0 ? QStringView() : v.mid(blank + 1).trimmed();
    QString acc;
    qsizetype p = 0;
    const qsizetype n = rest.size();
    acc.reserve(n / 2 + 2);  // an item takes at least two characters a digit
    auto skipBlanks = [&] {
        while (p < n && (rules.anySpaceBetweenItems ? rest[p].isSpace() : rest[p] == QLatin1Char(' '))) ++p;
    };
    if (head == u"DB") {
        // Items end in "H,"; each gives the two characters before it.
        for (;;) {
            const qsizetype pos = FindDbItemEnd(rest, p);
            if (pos < 0 || pos - p < 2) break;
            acc += rest.mid(pos - 2, 2);
            p = pos + 2;
            skipBlanks();
        }
    } else if (head == u".DATA.B") {
        // Items are H'xx up to the next comma; the line ends as if in a comma.
        while (p < n && rest.mid(p).startsWith(u"H'")) {
            qsizetype comma = rest.indexOf(QLatin1Char(','), p);
            if (comma < 0) comma = n;
            if (comma - p < 4) break;
            acc += rest.mid(rules.dataBDigitsAfterMark ? p + 2 : comma - 2, 2);
            p = comma + 1;
            skipBlanks();
        }
    } else if (head == u"HD") {
        if (n % 2 == 0) acc = rest.toString();
    }
    // The image holds nothing but hexadecimal digits: a line with anything
    // else in its glyph digits is skipped whole.
    if (!IsHexText(acc)) return {};
    return acc;
}

QString CodeText(int c) {
    const char t[3] = {kHexUpper[(c >> 4) & 15], kHexUpper[c & 15], 'h'};
    return QString::fromLatin1(t, 3);
}

QString FormatDataLine(QLatin1String keyword, QStringView digits, bool dataB) {
    const qsizetype n = digits.size() / 2;
    QString s;
    s.reserve(10 + 5 * n);
    s += QLatin1Char('\t');
    s += keyword;
    if (n == 0) return s;
    s += QLatin1Char('\t');
    for (qsizetype i = 0; i < n; ++i) {
        if (i) s += QLatin1Char(',');
        if (dataB) {
            s += QLatin1String("h'");
            s += digits[2 * i];
            s += digits[2 * i + 1];
        } else {
            s += QLatin1Char('0');
            s += digits[2 * i];
            s += digits[2 * i + 1];
            s += QLatin1Char('h');
        }
    }
    return s;
}

QString FormatGlyphLines(const QString &digits, bool dataB, int layout, int xb, int yb) {
    const int n = int(digits.size()) / 2;
    if (digits.size() <= 20) return DataLine(digits, 0, n, dataB);
    QStringList lines;
    if (IsColumnLayout(layout)) {
        for (int c = 0; c < xb; ++c) lines << DataLine(digits, c * yb, yb, dataB);
    } else {
        for (int r = 0; r < yb; ++r) lines << DataLine(digits, r * xb, xb, dataB);
    }
    return lines.join(QStringLiteral("\r\n"));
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
        if (lin + std::uint32_t(n) > kImageBytes) return std::nullopt;
        const RomAddress at = RomAddress::fromLinear(lin);
        const QString digits = QString::fromLatin1(img.data() + std::size_t(lin) * 2, 2 * n);
        lin += n;
        const QString code = CodeText(c);
        if (commentLine && (e.style == StyleDb || e.style == StyleDataB)) out << QStringLiteral("; ") + code;
        AppendGlyph(out, digits, at, e.style, e.layout, e.xb, e.yb, QStringLiteral("   ;") + code,
                    commentLine ? QString() : QStringLiteral("\t; ") + code);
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
            if (at.bank >= kBanks || at.linear() + std::uint32_t(n) > kImageBytes) return std::nullopt;
            const QString digits = QString::fromLatin1(img.digits(at), 2 * n);
            out << QStringLiteral("; ") + CodeText(IntlCodes[k]);
            AppendGlyph(out, digits, at, e.style, e.layout, e.xb, e.yb, QString(), QString());
        }
        out << QString();
    }
    if (e.style == StyleMotorola) out << QStringLiteral("S9030000FC");
    if (progress) progress(100);
    return out;
}

}  // namespace vx
