#include "model/FileText.h"

#include "model/PathBytes.h"
#include "model/RomSet.h"
#include "model/TextLines.h"

#include <QSet>

#include <algorithm>

namespace vx {

namespace {

bool isAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const char *b, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80) return false;
    return true;
}

// Whether bytes are valid UTF-8, as the line reader decides it.
bool isUtf8(const QByteArray &b) { return !HoldsRawPathBytes(PathFromBytes(b)); }

// The part of a text from its first character beyond ASCII to its last.
QStringView runBeyondAscii(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() < 0x80) ++b;
    while (e > b && s[e - 1].unicode() < 0x80) --e;
    return s.mid(b, e - b);
}

// The bytes of an edited text: UTF-8, a raw path byte as its byte.
QByteArray encodeEdited(const QString &text) { return HoldsRawPathBytes(text) ? PathBytes(text) : text.toUtf8(); }

// A set name's model part and version part (the version part alone for a
// name without a model part). The bytes of a set name split at their first
// ";" as its text does: no other byte of either form is a ";".
struct NameParts {
    QString model, version;
    bool hasModel = false;
};
NameParts textParts(const QString &name) {
    const qsizetype semi = SetNameSeparator(name);
    if (semi < 0) return {QString(), name, false};
    return {name.left(semi), name.mid(semi + 1), true};
}
struct ByteParts {
    QByteArray model, version;
    bool hasModel = false;
};
ByteParts byteParts(const QByteArray &name) {
    const qsizetype semi = name.indexOf(';');
    if (semi < 0) return {QByteArray(), name, false};
    return {name.left(semi), name.mid(semi + 1), true};
}
QByteArray joinParts(bool hasModel, const QByteArray &model, const QByteArray &version) {
    return hasModel ? model + ';' + version : version;
}

void note(TextOrigin &origin, EntryPlace place, const QString &text, const QByteArray &bytes) {
    // A later entry at the same place (a number read twice) is the one kept.
    if (isAscii(text)) origin.entries.remove(place);
    else origin.entries.insert(place, TextOrigin::Entry{text, bytes});
}

// A part of an edited entry, where the part read at the entry's own place
// was read as `read` from `readBytes`: one byte to a character again where
// that part was read so, differs only in ASCII characters, and those bytes
// are no UTF-8 (so every reader takes them one byte to a character); else
// as an edit.
QByteArray renamedPart(const QString &text, const QString &read, const QByteArray &readBytes) {
    const bool readAsBytes = !isAscii(read) && readBytes == read.toLatin1();
    if (readAsBytes && runBeyondAscii(text) == runBeyondAscii(read)) {
        const QByteArray bytes = text.toLatin1();
        if (!isUtf8(bytes)) return bytes;
    }
    return encodeEdited(text);
}

QByteArray renamed(const EntryText &e, const TextOrigin::Entry &read) {
    if (!e.setName) return renamedPart(e.text, read.text, read.bytes);
    const NameParts t = textParts(e.text), r = textParts(read.text);
    const ByteParts b = byteParts(read.bytes);
    const QByteArray model = t.hasModel && r.hasModel ? renamedPart(t.model, r.model, b.model) : encodeEdited(t.model);
    return joinParts(t.hasModel, model, renamedPart(t.version, r.version, b.version));
}

}  // namespace

QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin) {
    if (!bytes.startsWith("\xef\xbb\xbf")) return bytes;
    origin.byteOrderMark = true;
    return bytes.mid(3);
}

FileLines::FileLines(const QByteArray &bytes) {
    const QByteArray body = WithoutByteOrderMark(bytes, origin_);
    const char *d = body.constData();
    const qsizetype n = body.size();
    // No byte of a UTF-8 sequence is a CR or LF, so the line ends found in
    // the bytes are those of either reading.
    for (qsizetype i = 0; i < n;) {
        qsizetype e = i;
        while (e < n && d[e] != '\r' && d[e] != '\n') ++e;
        const QByteArray raw(d + i, e - i);
        Line l;
        if (isAscii(d + i, e - i)) l.text = QString::fromLatin1(raw);
        else {
            // Sequence by sequence: a decoder would drop a U+FEFF that
            // begins the line, and its bytes would not come back.
            l.text = PathFromBytes(raw);
            if (HoldsRawPathBytes(l.text)) {
                l.text = QString::fromLatin1(raw);
                l.form = Form::Bytes;
            }
        }
        if (!lines_.isEmpty() && l.form != Form::Utf8) utf8Throughout_ = false;
        note(origin_, {kPlainLine, int(lines_.size())}, l.text, raw);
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
    const QByteArray raw = l.text.toUtf8();
    l.text = QString::fromLatin1(raw);
    l.form = Form::TakenBytes;
    note(origin_, {kPlainLine, int(i)}, l.text, raw);
}

void FileLines::noteEntry(EntryPlace place, qsizetype i, qsizetype from) {
    const Line &l = lines_[i];
    const QString text = l.text.mid(from);
    note(origin_, place, text, l.form == Form::Utf8 ? text.toUtf8() : text.toLatin1());
}

QString FileLines::takeSetName(qsizetype i, qsizetype from, std::optional<EntryPlace> place) {
    const Line &l = lines_[i];
    const NameParts parts = textParts(TrimBlanks(l.text.mid(from)));
    // A line taken one byte to a character is valid UTF-8 as a whole and
    // stays as taken; a line that is not has its parts read anew.
    const auto read = [&l](const QString &part, QByteArray &bytes) {
        if (l.form == Form::Utf8) {
            bytes = part.toUtf8();
            return part;
        }
        bytes = part.toLatin1();
        if (l.form == Form::Bytes) {
            const QString utf8 = PathFromBytes(bytes);
            if (!HoldsRawPathBytes(utf8)) return utf8;
        }
        return part;
    };
    QByteArray modelBytes, versionBytes;
    const QString model = parts.hasModel ? read(parts.model, modelBytes) : QString();
    const QString version = read(parts.version, versionBytes);
    const QString name = parts.hasModel ? model + ';' + version : version;
    if (place) note(origin_, *place, name, joinParts(parts.hasModel, modelBytes, versionBytes));
    return name;
}

TextOrigin FileLines::origin() const { return origin_; }

QList<QByteArray> EncodeEntries(const QList<EntryText> &entries, const TextOrigin &origin) {
    const qsizetype n = entries.size();
    QList<std::optional<QByteArray>> out(n);
    QSet<EntryPlace> used;
    // The entries still read at their own place.
    for (qsizetype i = 0; i < n; ++i) {
        const EntryText &e = entries[i];
        if (isAscii(e.text)) {
            out[i] = e.text.toLatin1();
            continue;
        }
        const auto it = origin.entries.constFind(e.place);
        if (it != origin.entries.constEnd() && it->text == e.text) {
            out[i] = it->bytes;
            used.insert(e.place);
        }
    }
    // The entries that moved: the first reading of their kind, by slot, of
    // that very text that no other entry took; an entry that is there once
    // more (a recent file named again) as the first such reading.
    if (std::any_of(out.begin(), out.end(), [](const auto &b) { return !b; })) {
        QHash<std::pair<char, QString>, QList<EntryPlace>> byText;
        for (auto it = origin.entries.constBegin(); it != origin.entries.constEnd(); ++it)
            byText[{it.key().first, it->text}] << it.key();
        for (QList<EntryPlace> &l : byText) std::sort(l.begin(), l.end());
        for (qsizetype i = 0; i < n; ++i) {
            if (out[i]) continue;
            const QList<EntryPlace> places = byText.value({entries[i].place.first, entries[i].text});
            if (places.isEmpty()) continue;
            const auto unused = std::find_if(places.begin(), places.end(), [&used](const EntryPlace &p) { return !used.contains(p); });
            const EntryPlace p = unused != places.end() ? *unused : places.first();
            out[i] = origin.entries.value(p).bytes;
            used.insert(p);
        }
    }
    // The edited entries.
    for (qsizetype i = 0; i < n; ++i) {
        if (out[i]) continue;
        const EntryText &e = entries[i];
        const auto it = origin.entries.constFind(e.place);
        if (it != origin.entries.constEnd() && !used.contains(e.place)) {
            out[i] = renamed(e, *it);
            used.insert(e.place);
        } else
            out[i] = encodeEdited(e.text);
    }
    QList<QByteArray> bytes;
    bytes.reserve(n);
    for (const auto &b : out) bytes << *b;
    // Bytes that are UTF-8 but were read one byte to a character are read
    // so again only in a file that is not UTF-8 throughout.
    if (std::all_of(bytes.begin(), bytes.end(), isUtf8))
        for (qsizetype i = 0; i < n; ++i)
            if (PathFromBytes(bytes[i]) != entries[i].text) bytes[i] = encodeEdited(entries[i].text);
    return bytes;
}

QString SetNameFromPathText(const QString &name, EntryPlace place, TextOrigin &origin) {
    const NameParts parts = textParts(name);
    // A part that holds bytes which are not UTF-8 as the characters of its
    // bytes one to a byte; a part that is all UTF-8 as it stands.
    const auto read = [](const QString &part, QByteArray &bytes) {
        bytes = PathBytes(part);
        return HoldsRawPathBytes(part) ? QString::fromLatin1(bytes) : part;
    };
    QByteArray modelBytes, versionBytes;
    const QString model = parts.hasModel ? read(parts.model, modelBytes) : QString();
    const QString version = read(parts.version, versionBytes);
    const QString out = parts.hasModel ? model + ';' + version : version;
    note(origin, place, out, joinParts(parts.hasModel, modelBytes, versionBytes));
    return out;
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
    QList<EntryText> entries;
    entries.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) entries << EntryText{{kPlainLine, int(i)}, lines[i]};
    return FramedLines(EncodeEntries(entries, origin), origin);
}

}  // namespace vx
