#include "model/FileText.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

constexpr char16_t kRawByteBase = 0xDC00;

bool isRawByteChar(const QString &s, qsizetype i) {
    const char16_t c = s[i].unicode();
    if (c < kRawByteBase + 0x80 || c > kRawByteBase + 0xFF) return false;
    // A low surrogate after a high one is half of a character of its own.
    return i == 0 || !s[i - 1].isHighSurrogate();
}

// The length of the valid UTF-8 sequence at b[i] (of n bytes), 0 when there
// is none; its character in cp. Overlong forms, surrogates and code points
// beyond U+10FFFF are no valid sequence.
int utf8SequenceAt(const char *b, qsizetype n, qsizetype i, char32_t &cp) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    cp = c;
    if (c < 0x80) return 1;
    int len = 0;
    char32_t min = 0, v = 0;
    if (c >= 0xC2 && c <= 0xDF) len = 2, min = 0x80, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, min = 0x800, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, min = 0x10000, v = c & 0x07;
    else return 0;
    if (i + len > n) return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char t = at(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        v = v << 6 | (t & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    cp = v;
    return len;
}

void appendCodePoint(QString &out, char32_t cp) {
    if (QChar::requiresSurrogates(cp)) out += QChar(QChar::highSurrogate(cp)), out += QChar(QChar::lowSurrogate(cp));
    else out += QChar(char16_t(cp));
}

bool isUtf8(const char *b, qsizetype n) {
    char32_t cp = 0;
    for (qsizetype i = 0; i < n;) {
        const int len = utf8SequenceAt(b, n, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Valid UTF-8 as its characters, sequence by sequence: a decoder would
// drop a U+FEFF that begins its input, and the bytes would not come back.
void appendUtf8(QString &out, const char *b, qsizetype n) {
    char32_t cp = 0;
    for (qsizetype i = 0; i < n;) {
        const int len = utf8SequenceAt(b, n, i, cp);
        appendCodePoint(out, cp);
        i += len;
    }
}

// The part of a text from its first character beyond ASCII to its last.
QStringView runBeyondAscii(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() < 0x80) ++b;
    while (e > b && s[e - 1].unicode() < 0x80) --e;
    return s.mid(b, e - b);
}

void noteRun(QStringView s, bool bytes, TextOrigin &origin) {
    const QStringView run = runBeyondAscii(s);
    if (run.isEmpty()) return;
    (bytes ? origin.byteRuns : origin.utf8Runs).insert(run.toString());
    if (bytes) origin.byteLines.insert(s.toString());
}

}  // namespace

QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin) {
    if (!bytes.startsWith("\xef\xbb\xbf")) return bytes;
    origin.byteOrderMark = true;
    return bytes.mid(3);
}

FileText DecodeFileText(const QByteArray &bytes) {
    FileText out;
    const QByteArray body = WithoutByteOrderMark(bytes, out.origin);
    const char *d = body.constData();
    const qsizetype n = body.size();
    out.text.reserve(n);
    for (qsizetype i = 0; i < n;) {
        qsizetype e = i;
        while (e < n && d[e] != '\r' && d[e] != '\n') ++e;
        // No byte of a UTF-8 sequence is a CR or LF, so the line ends found
        // in the bytes are the reader's.
        const qsizetype at = out.text.size();
        const bool utf8 = isUtf8(d + i, e - i);
        if (utf8) appendUtf8(out.text, d + i, e - i);
        else out.text += QString::fromLatin1(d + i, e - i);
        noteRun(QStringView(out.text).mid(at), !utf8, out.origin);
        for (; e < n && (d[e] == '\r' || d[e] == '\n'); ++e) out.text += QLatin1Char(d[e]);
        i = e;
    }
    return out;
}

QByteArray EncodeText(const QString &text, const TextOrigin &origin) {
    if (HoldsRawPathBytes(text)) return PathBytes(text);
    // A run read byte by byte holds only characters up to U+00FF, and its
    // bytes are no UTF-8 (else its line would have been read as UTF-8), so
    // written so it reads back one byte to a character, as the same text.
    const QString run = runBeyondAscii(text).toString();
    const bool fromBytes = origin.byteRuns.contains(run) &&
                           (!origin.utf8Runs.contains(run) || origin.byteLines.contains(text));
    if (!run.isEmpty() && fromBytes) return text.toLatin1();
    return text.toUtf8();
}

QByteArray FileBytes(const QStringList &lines, const TextOrigin &origin) {
    QByteArray out;
    if (origin.byteOrderMark) out += "\xef\xbb\xbf";
    for (const QString &l : lines) {
        out += EncodeText(l, origin);
        out += "\r\n";
    }
    return out;
}

QString FieldFromPathText(const QString &field, TextOrigin &origin) {
    const bool raw = HoldsRawPathBytes(field);
    QString s = raw ? QString::fromLatin1(PathBytes(field)) : field;
    noteRun(s, raw, origin);
    return s;
}

QString PathFromBytes(const QByteArray &bytes) {
    // Character by character: a decoder would drop a U+FEFF that begins its
    // input, and the bytes would not come back.
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int n = utf8SequenceAt(bytes.constData(), bytes.size(), i, cp);
        if (n > 0) {
            appendCodePoint(out, cp);
            i += n;
        } else {
            out += QChar(char16_t(kRawByteBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return out;
}

QByteArray PathBytes(const QString &path) {
    if (!HoldsRawPathBytes(path)) return QFile::encodeName(path);
    // The characters between raw bytes go through the encoder one run at a
    // time; a run never begins with a lone half of a surrogate pair, since a
    // raw byte is never a high surrogate.
    QByteArray out;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) out += QStringView(path).mid(start, end - start).toUtf8();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isRawByteChar(path, i)) continue;
        flush(i);
        out += char(path[i].unicode() - kRawByteBase);
        start = i + 1;
    }
    flush(path.size());
    return out;
}

bool HoldsRawPathBytes(const QString &path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isRawByteChar(path, i)) return true;
    return false;
}

QString PathForDisplay(const QString &path) {
    QString out = path;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isRawByteChar(path, i)) out[i] = QChar(char16_t(path[i].unicode() - kRawByteBase));
    return out;
}

bool OpenRegularFileForReading(QFile &f, const QString &path, bool unbuffered) {
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | (unbuffered ? QIODevice::Unbuffered : QIODevice::NotOpen);
    if (path.isEmpty()) return false;
    if (!HoldsRawPathBytes(path)) {
        // Only a plain file: a FIFO would block for good and a device such
        // as /dev/zero never ends.
        if (!QFileInfo(path).isFile()) return false;
        f.setFileName(path);
        return f.open(mode);
    }
    // Qt would name another file: open the exact bytes. Without blocking, so
    // a FIFO is refused instead of waiting for a writer.
    const QByteArray name = PathBytes(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool IsRegularFileAtPath(const QString &path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::stat(PathBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vx
