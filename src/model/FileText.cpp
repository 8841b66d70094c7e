#include "model/FileText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

// The length of the valid UTF-8 sequence at b[i], 0 when there is none.
int utf8SequenceAt(const QByteArray &b, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    int n = 0;
    char32_t min = 0, v = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000, v = c & 0x07;
    else return 0;
    if (i + n > b.size()) return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char t = at(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        v = v << 6 | (t & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

FileText DecodeFileText(const QByteArray &bytes) {
    QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)check(bytes);
    if (!check.hasError()) return {QString::fromUtf8(bytes), TextForm::Utf8};
    return {QString::fromLatin1(bytes), TextForm::Bytes};
}

QByteArray EncodeFileText(const QString &text, TextForm form) {
    if (form == TextForm::Utf8) return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() <= 0xFF) {
            out += char(c.unicode());
        } else {
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            out += text.mid(i, n).toUtf8();
            i += n - 1;
        }
    }
    return out;
}

QString PathFromBytes(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0, start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) out += QString::fromUtf8(bytes.constData() + start, end - start);
    };
    while (i < bytes.size()) {
        const int n = utf8SequenceAt(bytes, i);
        if (n > 0) {
            i += n;
            continue;
        }
        flush(i);
        out += QChar(char16_t(kRawByteBase + static_cast<unsigned char>(bytes[i])));
        start = ++i;
    }
    flush(i);
    return out;
}

QByteArray PathBytes(const QString &path) {
    if (!HoldsRawPathBytes(path)) return QFile::encodeName(path);
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isRawByteChar(path, i)) continue;
        out += path.mid(start, i - start).toUtf8();
        out += char(path[i].unicode() - kRawByteBase);
        start = i + 1;
    }
    out += path.mid(start).toUtf8();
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

}  // namespace vx
