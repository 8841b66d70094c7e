// The two start-up files as bytes. A file of an earlier release may mix
// forms: lines in UTF-8 beside lines written where the system code page was
// Latin-1 or Shift-JIS, or one stray byte in an otherwise UTF-8 file. Each
// line is read in its own form: a line that is valid UTF-8 as UTF-8, any
// other line one byte to one character. Each entry a reader builds of a
// line (each part of a set name) keeps the bytes it was read from, and an
// entry whose text is still the text read is written as those bytes;
// only an edited entry is encoded anew, in UTF-8. File paths that such a
// file holds are kept as the bytes that name the file (PathBytes.h).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vx {

// Where an entry stands in its file: its kind (a letter the file's reader
// and writer agree on) and its slot within the kind (a number, a row).
using EntryPlace = std::pair<char, int>;
// The kind of a line of a file read and written as plain lines (FileBytes):
// its slot is the line's index.
constexpr char kPlainLine = 'L';

// What a reading remembers for the writing: whether the file began with a
// byte order mark (it is written again), and each entry read that holds a
// character beyond ASCII (an entry of ASCII only has the same bytes in
// either form), at its place: the text it was read as and the bytes it
// came from. A set name is one entry, "model;version": its bytes are its
// model part's bytes, the ";", and its version part's bytes.
struct TextOrigin {
    struct Entry {
        QString text;
        QByteArray bytes;
        bool operator==(const Entry &) const = default;
    };
    bool byteOrderMark = false;
    QHash<EntryPlace, Entry> entries;
    bool operator==(const TextOrigin &) const = default;
};

// The lines of a file's bytes: CR LF, a lone CR or a lone LF ends a line,
// and a final line end starts no other. A byte order mark at the start is
// dropped and noted. Each line is read in its own form: a line that is
// valid UTF-8 as UTF-8, any other one byte to one character (Latin-1).
// Every line is noted as a plain line (kPlainLine, its index); a reader
// that builds entries of lines notes each entry at its own place
// (noteEntry, takeSetName).
class FileLines {
public:
    explicit FileLines(const QByteArray &bytes);
    qsizetype size() const { return lines_.size(); }
    // Line i as it is now read.
    const QString &operator[](qsizetype i) const { return lines_[i].text; }
    QStringList texts() const;
    // True when every line after the first (the header, which the program
    // writes anew at each save) is valid UTF-8: a file written in UTF-8,
    // whose lines a reader takes only as UTF-8, counting characters.
    bool utf8Throughout() const { return utf8Throughout_; }
    // Line i one byte to a character: the same text where it was read so.
    QString byteReading(qsizetype i) const;
    // Line i from now on one byte to a character, for a reader whose rules
    // count characters and which finds that only this reading meets them in
    // a file that is not in UTF-8 throughout.
    void takeBytes(qsizetype i);
    // Notes the entry that line i holds from character `from` on, as it is
    // now read, at place.
    void noteEntry(EntryPlace place, qsizetype i, qsizetype from);
    // The set name that line i holds from character `from` on, without the
    // blanks around it. Where the line as a whole is not UTF-8, its model
    // part and its version part are each read in its own form (a name typed
    // beyond U+00FF into a Latin-1 file was written so). Noted at place,
    // when one is given.
    QString takeSetName(qsizetype i, qsizetype from, std::optional<EntryPlace> place);
    TextOrigin origin() const;

private:
    enum class Form { Utf8, Bytes, TakenBytes };
    struct Line {
        QString text;
        Form form = Form::Utf8;
    };
    QList<Line> lines_;
    TextOrigin origin_;
    bool utf8Throughout_ = true;
};

// An entry to be written: its place, its text, and whether it is a set
// name (written by its parts).
struct EntryText {
    EntryPlace place;
    QString text;
    bool setName = false;
};
// The bytes of each entry of a file, in the order given. An entry keeps
// the bytes it was read from (origin) where its text is still the text
// read: the entry read at its place, else (an entry that moved) one read at
// another place of its kind with that very text, each entry read given to
// one entry written while another of that text is left (an entry there once
// more takes the first). An entry with no such reading was edited: where
// the entry read at its place was read one byte to a character and differs
// only in its ASCII characters (its key or number renamed), and its text
// one byte to a character is no UTF-8, so that any reader takes it one
// byte to a character again, it is written so; a set name part by part so.
// Any other text is written in UTF-8 (a raw path byte, PathFromBytes, as
// its byte), which reads back as the characters the user saw. Bytes that
// are valid UTF-8 but were read one byte to a character are kept only
// while the file stays one that is not UTF-8 throughout; in a file that
// would be, they are written as the UTF-8 of their text.
QList<QByteArray> EncodeEntries(const QList<EntryText> &entries, const TextOrigin &origin);
// A set name read as a path (PathFromBytes) whose model part and version
// part are each taken in its own form: a part that holds bytes which are
// not UTF-8 as the characters of its bytes one to a byte, a part that is
// all UTF-8 as it stands; noted in origin at place.
QString SetNameFromPathText(const QString &name, EntryPlace place, TextOrigin &origin);
// A whole file of lines already made bytes: CR LF after each, after a byte
// order mark when the file read had one.
QByteArray FramedLines(const QList<QByteArray> &lines, const TextOrigin &origin);
// A whole file of plain lines (kPlainLine, by index) as EncodeEntries
// makes them, framed as FramedLines frames. With no origin: UTF-8.
QByteArray FileBytes(const QStringList &lines, const TextOrigin &origin = {});
// The bytes of a file without its byte order mark, which is noted.
QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin);

}  // namespace vx
