/*
 * Turns test pattern numbers and typed command lines into hexadecimal text, two digits per byte. A
 * command line is read one of two ways: each character as its own byte, or split on spaces into
 * tokens. Each token goes through tokenByte, which tries a mnemonic first, then several
 * hexadecimal notations, a "*c" character and a decimal number. One unreadable token empties the
 * whole result. Test patterns are runs of bytes followed by line feeds, or fixed ESC sequences.
 */
#include "printerlink/CommandLine.h"

#include "core/Common.h"

#include <QStringList>
#include <cmath>

namespace vx {

namespace {
// One name and its byte; several names may share a byte, as NUL and NULL do for 00h.
struct Mnemonic {
    const char *name;
    int byte;
};
constexpr Mnemonic kMnemonics[] = {
    {"NUL", 0x00},  {"NULL", 0x00}, {"STX", 0x02}, {"ETX", 0x03}, {"EOT", 0x04}, {"ENQ", 0x05},
    {"TAB", 0x09},  {"HT", 0x09},   {"LF", 0x0A},  {"FF", 0x0C},  {"CR", 0x0D},  {"DLE", 0x10},
    {"DC1", 0x11},  {"XON", 0x11},  {"DC2", 0x12}, {"DC3", 0x13}, {"XOFF", 0x13}, {"DC4", 0x14},
    {"CAN", 0x18},  {"SUB", 0x1A},  {"ESC", 0x1B}, {"FS", 0x1C},  {"GS", 0x1D},  {"SPC", 0x20},
    {"SP", 0x20},   {"SPACE", 0x20}, {"DEL", 0x7F},
};

// Every byte from from to to, both included: run(0x20, 0x22) gives "202122".
QString run(int from, int to) {
    QString s;
    for (int b = from; b <= to; ++b) s += Hex2(b);
    return s;
}

// The byte a character stands for: its own code up to FFh (the one byte per
// character of the image's texts), else the last byte of its UTF-8 form.
int charByte(QChar c) {
    if (c.unicode() <= 0xFF) return c.unicode();
    const QByteArray u = QString(c).toUtf8();
    return u.isEmpty() ? 0 : quint8(u.back());
}

// Reads hexadecimal digits up to the first other character; none gives 0.
int hexPrefix(const QString &s) {
    int v = 0;
    for (QChar c : s) {
        // A non-hex character gives -1; "1F" reads as 31 and "1G" stops at 1.
        const int d = c.isDigit() ? c.digitValue() : (c.toUpper() >= 'A' && c.toUpper() <= 'F') ? c.toUpper().unicode() - 'A' + 10 : -1;
        // isDigit also accepts digits outside ASCII, so any code above 7Fh ends the number too.
        if (d < 0 || c.unicode() > 0x7F) break;
        v = v * 16 + d;
    }
    return v;
}

// Reads a decimal number up to the first character that cannot continue
// it: digits, a fraction after ".", an exponent after "E" or "D" (so "1E2"
// is 100 and "0A" is 0).
double decimalPrefix(const QString &s) {
    QByteArray num;
    qsizetype i = 0;
    auto digits = [&] {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') num.append(char(s[i++].unicode()));
    };
    digits();
    if (i < s.size() && s[i] == '.') {
        num.append('.');
        ++i;
        digits();
    }
    if (i < s.size() && QStringLiteral("EeDd").contains(s[i])) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            num.append('e');
            // Only a '-' sign is kept; a '+' is skipped by j and adds nothing to num.
            if (s[i + 1] == '-') num.append('-');
            i = j;
            digits();
        }
    }
    return num.toDouble();
}

// The byte of one token, -1 when the token cannot be read.
int tokenByte(QString t) {
    const int m = CommandMnemonic(t.toUpper());
    if (m >= 0) return m;
    // Every hexadecimal notation is rewritten to a "$" prefix: "1BH", "0x1B", "&H1B", "&1B" and
    // "H'1B" all become "$1B".
    if (t.endsWith('H') || t.endsWith('h')) t = "$" + t.left(t.size() - 1);
    if (t.startsWith(QLatin1String("0X"), Qt::CaseInsensitive)) t = "$" + t.mid(2).trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) t = "$" + t.mid(2).trimmed();
    if (t.startsWith('&')) t = "$" + t.mid(1).trimmed();
    if (t.startsWith(QLatin1String("H'"), Qt::CaseInsensitive)) t = "$" + t.mid(2).trimmed();
    // After that rewrite a token may hold at most three characters, so "$" takes at most two hex
    // digits: "0x100" becomes "$100" and is refused.
    if (t.size() > 3) return -1;
    if (t.startsWith('$')) {
        if (t.size() < 2) return -1;
        return hexPrefix(t.mid(1));
    }
    if (t.startsWith('*')) {
        // Exactly one character must follow '*': "*A" gives 41h, "*" or "*AB" gives -1.
        if (t.size() != 2) return -1;
        return charByte(t[1]);
    }
    if (t.isEmpty() || t[0] < '0' || t[0] > '9') return -1;
    const double v = decimalPrefix(t);
    // The negated test also refuses a NaN; "300" and "999" give -1.
    if (!(v >= 0 && v <= 255)) return -1;
    // "2.5" gives 2 and "3.5" gives 4.
    return int(std::nearbyint(v));  // halves to the even byte
}
}  // namespace

QString TestPatternCaption(int mode) {
    static const char *captions[kTestPatterns] = {"20h - FFh", "20h - 7Fh", "80h - FFh", "NV User Data Clear",
                                                  "LF x 5",    "ESC+@",     "ESC+i"};
    return mode >= 0 && mode < kTestPatterns ? QString::fromLatin1(captions[mode]) : QString();
}

QString TestPatternHex(int mode, const QString &nvClearParameter) {
    // Each byte-run pattern ends in seven line feeds.
    const QString lf7 = QStringLiteral("0A").repeated(7);
    switch (mode) {
    case 0: return run(0x20, 0xFF) + lf7;
    case 1: return run(0x20, 0x7F) + lf7;
    case 2: return run(0x80, 0xFF) + lf7;
    // The parameter follows ESC 'Z' as given, upper-cased; without it the caller gets nothing to
    // send.
    case 3: return nvClearParameter.isEmpty() ? QString() : QStringLiteral("1B5A") + nvClearParameter.toUpper();
    case 4: return QStringLiteral("0A").repeated(5);
    case 5: return QStringLiteral("1B40");
    case 6: return QStringLiteral("1B69");
    default: return {};
    }
}

int CommandMnemonic(const QString &upper) {
    for (const Mnemonic &m : kMnemonics)
        if (upper == QLatin1String(m.name)) return m.byte;
    return -1;
}

CommandLineResult BuildCommandLine(const QString &text, bool characters, bool plusLf) {
    CommandLineResult r;
    if (characters) {
        // No tokens here: a space is sent as 20h and a letter as its own code.
        for (QChar c : text) r.hex += Hex2(charByte(c));
    } else {
        // Only the space separates tokens; a tab stays inside a token, which then fails to read.
        const QStringList tokens = text.trimmed().split(' ', Qt::SkipEmptyParts);
        for (const QString &t : tokens) {
            const int b = tokenByte(t);
            if (b < 0) {
                r.error = true;
                // The bytes already read are dropped and plusLf is not applied, so a partly read
                // line never goes out.
                r.hex.clear();
                return r;
            }
            r.hex += Hex2(b);
        }
    }
    if (plusLf) r.hex += QStringLiteral("0A");
    return r;
}

}  // namespace vx
