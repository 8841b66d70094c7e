#include "model/TextLines.h"

#include "model/PathBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vx {

namespace {
// The characters at which a text read from a file ends a line.
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
}  // namespace

bool HoldsLineEnd(const QString &text) { return std::any_of(text.begin(), text.end(), isLineEnd); }

QStringList SplitLines(const QString &text) {
    QStringList out;
    // One allocation for the list: count the line ends first.
    out.reserve(text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1);
    for (qsizetype pos = 0; pos < text.size();) out << NextLine(text, pos).toString();
    return out;
}

QStringView NextLine(QStringView text, qsizetype &pos) {
    const qsizetype n = text.size(), start = pos;
    qsizetype end = start;
    while (end < n && !isLineEnd(text[end])) ++end;
    pos = end + 1;
    if (end < n && text[end] == u'\r' && pos < n && text[pos] == u'\n') ++pos;
    return text.mid(start, end - start);
}

bool ReadTextFile(const QString &path, QString &out, TextReadFault *fault, const std::function<void()> &perChunk) {
    QByteArray b;
    if (!ReadFileBytes(path, b, fault, perChunk)) return false;
    out = QString::fromUtf8(b);
    return true;
}

namespace {
ssize_t (*readCall)(int, void *, size_t) = ::read;

// Closes a descriptor when it goes.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

void SetFileReadCall(ssize_t (*call)(int fd, void *data, size_t size)) { readCall = call ? call : ::read; }

bool NoFileAtPath(const QString &path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(PathBytes(path).constData(), &st) != 0 && errno == ENOENT;
}

bool ReadFileBytes(const QString &path, QByteArray &out, TextReadFault *fault, const std::function<void()> &perChunk) {
    TextReadFault dummy;
    TextReadFault &why = fault ? *fault : dummy;
    why = TextReadFault::Failed;
    if (path.isEmpty()) return false;
    // Only a plain file: a FIFO would block for good and a device such as
    // /dev/zero never ends. Opened without blocking, so that a FIFO put
    // under the name is refused instead of waiting for a writer.
    const int fd = ::open(PathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_size > kTextFileLimit) {
        why = TextReadFault::TooLarge;
        return false;
    }
    // Read in chunks up to the limit, so a file that grows while it is read
    // is still bounded and the caller can let events run in between. Any
    // failed read fails the whole: a file read in part is not the file.
    QByteArray b;
    b.reserve(qsizetype(st.st_size));
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray part(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = readCall(fd, part.data(), size_t(kChunk));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (b.size() + n > kTextFileLimit) {
            why = TextReadFault::TooLarge;
            return false;
        }
        b.append(part.constData(), qsizetype(n));
        if (perChunk) perChunk();
    }
    out = b;
    why = TextReadFault::None;
    return true;
}

QString TrimBlanks(const QString &s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

bool HeaderOk(const QString &line) {
    // ASCII letters only: no character beyond ASCII folds to one of them
    // (U+017F is no "S").
    static const QLatin1String kHeader("GLYPHCRAFTS");
    if (line.size() < kHeader.size()) return false;
    for (qsizetype i = 0; i < kHeader.size(); ++i) {
        const char16_t c = line[i].unicode();
        if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != char16_t(kHeader[i].unicode())) return false;
    }
    return true;
}

}  // namespace vx
