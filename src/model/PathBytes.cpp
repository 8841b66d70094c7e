#include "model/PathBytes.h"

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

}  // namespace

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
