#include "model/FileText.h"

#include "model/PathBytes.h"
#include "model/RomSet.h"
#include "model/TextLines.h"

#include <algorithm>
#include <tuple>

namespace vx {

namespace {

// The part of a text from its first character beyond ASCII to its last.
QStringView runBeyondAscii(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() < 0x80) ++b;
    while (e > b && s[e - 1].unicode() < 0x80) --e;
    return s.mid(b, e - b);
}

void noteRun(QStringView s, bool bytes, TextOrigin &origin) {
    const QString run = runBeyondAscii(s).toString();
    if (run.isEmpty()) return;
    (bytes ? origin.byteRuns : origin.utf8Runs).insert(run);
    origin.readWithRun[run] << TextOrigin::Read{s.toString(), bytes};
}

// How well a text agrees with a text read: how many characters at the
// ends agree, then at the beginnings, then whether the lengths do.
std::tuple<qsizetype, qsizetype, bool> agreement(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype end = 0, begin = 0;
    while (end < n && a[a.size() - 1 - end] == b[b.size() - 1 - end]) ++end;
    while (begin < n && a[begin] == b[begin]) ++begin;
    return {end, begin, a.size() == b.size()};
}

// Whether a text with a run read in both forms is written one byte to a
// character: as the very text read, else as the text read that agrees with
// it best, bytes on a tie.
bool writtenAsBytes(const QString &text, const QList<TextOrigin::Read> &reads) {
    bool same = false, sameBytes = false;
    std::tuple<qsizetype, qsizetype, bool> best{-1, -1, false};
    bool bestBytes = false;
    for (const TextOrigin::Read &r : reads) {
        if (r.text == text) same = true, sameBytes |= r.bytes;
        const auto a = agreement(text, r.text);
        if (a > best || (a == best && r.bytes)) best = a, bestBytes = r.bytes;
    }
    return same ? sameBytes : bestBytes;
}

bool isAscii(const char *b, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80) return false;
    return true;
}

// A set name's model part and version part (the version part alone for a
// name without a model part), each through f, joined again by the ";".
template <class Part, class F>
auto eachSetNamePart(const QString &name, F &&f) {
    const qsizetype semi = SetNameSeparator(name);
    if (semi < 0) return f(name);
    Part out = f(name.left(semi));
    out += ';';
    out += f(name.mid(semi + 1));
    return out;
}

// A field read as a path (PathFromBytes) that holds bytes which are not
// UTF-8, as the characters of its bytes one to a byte; a field that is all
// UTF-8 as it stands; its run noted in origin either way.
QString fieldFromPathText(const QString &field, TextOrigin &origin) {
    const bool raw = HoldsRawPathBytes(field);
    QString s = raw ? QString::fromLatin1(PathBytes(field)) : field;
    noteRun(s, raw, origin);
    return s;
}

}  // namespace

QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin) {
    if (!bytes.startsWith("\xef\xbb\xbf")) return bytes;
    origin.byteOrderMark = true;
    return bytes.mid(3);
}

FileLines::FileLines(const QByteArray &bytes) {
    TextOrigin mark;
    const QByteArray body = WithoutByteOrderMark(bytes, mark);
    byteOrderMark_ = mark.byteOrderMark;
    const char *d = body.constData();
    const qsizetype n = body.size();
    // No byte of a UTF-8 sequence is a CR or LF, so the line ends found in
    // the bytes are those of either reading.
    for (qsizetype i = 0; i < n;) {
        qsizetype e = i;
        while (e < n && d[e] != '\r' && d[e] != '\n') ++e;
        Line l;
        if (isAscii(d + i, e - i)) l.text = QString::fromLatin1(d + i, e - i);
        else {
            // Sequence by sequence: a decoder would drop a U+FEFF that
            // begins the line, and its bytes would not come back.
            l.text = PathFromBytes(QByteArray(d + i, e - i));
            if (HoldsRawPathBytes(l.text)) {
                l.text = QString::fromLatin1(d + i, e - i);
                l.form = Form::Bytes;
            }
        }
        lines_ << l;
        if (e < n && d[e] == '\r' && e + 1 < n && d[e + 1] == '\n') ++e;
        i = e + 1;
    }
}

QStringList FileLines::texts() const {
    QStringList out;
    out.reserve(lines_.size());
    for (const Line &l : lines_) out << l.text;
    return out;
}

QString FileLines::byteReading(qsizetype i) const {
    const Line &l = lines_[i];
    // A line read as UTF-8 gives its very bytes back as UTF-8.
    return l.form == Form::Utf8 ? QString::fromLatin1(l.text.toUtf8()) : l.text;
}

void FileLines::takeBytes(qsizetype i) {
    Line &l = lines_[i];
    if (l.form != Form::Utf8) return;
    l.text = byteReading(i);
    l.form = Form::TakenBytes;
    l.pieces.clear();
}

QString FileLines::takeSetName(qsizetype i, qsizetype from) {
    Line &l = lines_[i];
    const bool bytes = l.form != Form::Utf8;
    const QString name = TrimBlanks(l.text.mid(from));
    l.pieces = {Piece{l.text.left(from), bytes}};
    // A line taken one byte to a character is valid UTF-8 as a whole and
    // stays as taken; a line that is not has its parts read anew.
    const bool partsAnew = l.form == Form::Bytes;
    return eachSetNamePart<QString>(name, [&](const QString &part) {
        QString text = part;
        bool partBytes = bytes;
        if (partsAnew) {
            const QString utf8 = PathFromBytes(part.toLatin1());
            if (!HoldsRawPathBytes(utf8)) text = utf8, partBytes = false;
        }
        l.pieces << Piece{text, partBytes};
        return text;
    });
}

TextOrigin FileLines::origin() const {
    TextOrigin out;
    out.byteOrderMark = byteOrderMark_;
    for (const Line &l : lines_) {
        if (l.pieces.isEmpty()) noteRun(l.text, l.form != Form::Utf8, out);
        for (const Piece &p : l.pieces) noteRun(p.text, p.bytes, out);
    }
    return out;
}

QByteArray EncodeText(const QString &text, const TextOrigin &origin) {
    if (HoldsRawPathBytes(text)) return PathBytes(text);
    // A run read byte by byte holds only characters up to U+00FF, written
    // so it reads back one byte to a character, as the same text: its bytes
    // are no UTF-8, or the reader that took them so takes them so again.
    const QString run = runBeyondAscii(text).toString();
    if (run.isEmpty() || !origin.byteRuns.contains(run)) return text.toUtf8();
    const bool fromBytes = !origin.utf8Runs.contains(run) || writtenAsBytes(text, origin.readWithRun.value(run));
    return fromBytes ? text.toLatin1() : text.toUtf8();
}

QByteArray EncodeSetName(const QString &name, const TextOrigin &origin) {
    return eachSetNamePart<QByteArray>(name, [&](const QString &part) { return EncodeText(part, origin); });
}

QString SetNameFromPathText(const QString &name, TextOrigin &origin) {
    return eachSetNamePart<QString>(name, [&](const QString &part) { return fieldFromPathText(part, origin); });
}

QByteArray FramedLines(const QList<QByteArray> &lines, const TextOrigin &origin) {
    QByteArray out;
    if (origin.byteOrderMark) out += "\xef\xbb\xbf";
    for (const QByteArray &l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

QByteArray FileBytes(const QStringList &lines, const TextOrigin &origin) {
    QList<QByteArray> encoded;
    encoded.reserve(lines.size());
    for (const QString &l : lines) encoded << EncodeText(l, origin);
    return FramedLines(encoded, origin);
}

}  // namespace vx
