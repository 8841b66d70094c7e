// The two start-up files as bytes. A file of an earlier release may mix
// forms: lines in UTF-8 beside lines written where the system code page was
// Latin-1 or Shift-JIS, or one stray byte in an otherwise UTF-8 file. Each
// line is read in its own form: a line that is valid UTF-8 as UTF-8, any
// other line one byte to one character. What came from bytes is written
// back as those bytes; everything else (what an edit brings in included) is
// written in UTF-8, so the next reading gives the same characters. File
// paths that such a file holds are kept as the bytes that name the file
// (PathBytes.h).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vx {

// What a reading remembers for the writing: whether the file began with a
// byte order mark (it is written again), and the part of each line or field
// from its first character beyond ASCII to its last (its run), for the lines
// read one byte to a character and for those read as UTF-8, with each line
// or field read with a run, in the form it was read in. Every byte beyond
// ASCII of a line stands in its name or row, never in the key or number the
// writer puts before it, so an untouched name or row has the run it was
// read with, whatever key or number its line now has.
struct TextOrigin {
    struct Read {
        QString text;
        bool bytes;
        bool operator==(const Read &) const = default;
    };
    bool byteOrderMark = false;
    QSet<QString> byteRuns, utf8Runs;
    QHash<QString, QList<Read>> readWithRun;
    bool operator==(const TextOrigin &) const = default;
};

// The lines of a file's bytes: CR LF, a lone CR or a lone LF ends a line,
// and a final line end starts no other. A byte order mark at the start is
// dropped and noted. Each line is read in its own form: a line that is
// valid UTF-8 as UTF-8, any other one byte to one character (Latin-1).
// A reader whose rules count characters may take a line read as UTF-8 one
// byte to a character instead (takeBytes); the origin notes each line in
// the form it was taken in.
class FileLines {
public:
    explicit FileLines(const QByteArray &bytes);
    qsizetype size() const { return lines_.size(); }
    // Line i as it is now read.
    const QString &operator[](qsizetype i) const { return lines_[i].text; }
    QStringList texts() const;
    // Line i one byte to a character: the same text where it was read so.
    QString byteReading(qsizetype i) const;
    // Line i from now on one byte to a character.
    void takeBytes(qsizetype i);
    // The set name that line i holds from character `from` on, without the
    // blanks around it. Where the line as a whole is not UTF-8, its model
    // part and its version part are each read in its own form (a name typed
    // beyond U+00FF into a Latin-1 file was written so); the origin notes
    // each part, as EncodeSetName writes it.
    QString takeSetName(qsizetype i, qsizetype from);
    // The byte order mark and the run of each line (of each part of a set
    // name) in the form it is now read.
    TextOrigin origin() const;

private:
    enum class Form { Utf8, Bytes, TakenBytes };
    struct Piece {
        QString text;
        bool bytes;
    };
    struct Line {
        QString text;
        Form form = Form::Utf8;
        QList<Piece> pieces;  // how the origin notes the line; none: the whole line in its form
    };
    QList<Line> lines_;
    bool byteOrderMark_ = false;
};

// The bytes of one line or field: a text whose run was read one byte to a
// character is written so again, so that the next reading takes them one
// byte to a character again; a raw path byte (PathFromBytes) as its byte;
// anything else as UTF-8. Where the file held the run in both forms, the
// line read with it that the text is decides: the very same text, else (a
// name whose key or number changed) the one whose ending agrees with the
// text's the longest, then whose beginning does, then the one of the same
// length; one byte to a character where that leaves a tie.
QByteArray EncodeText(const QString &text, const TextOrigin &origin);
// A set name's bytes: its model part and its version part each as
// EncodeText makes it.
QByteArray EncodeSetName(const QString &name, const TextOrigin &origin);
// A set name read as a path (PathFromBytes) whose model part and version
// part are each taken in its own form: a part that holds bytes which are
// not UTF-8 as the characters of its bytes one to a byte, a part that is
// all UTF-8 as it stands; each part's run noted in origin either way.
QString SetNameFromPathText(const QString &name, TextOrigin &origin);
// A whole file of lines already made bytes: CR LF after each, after a byte
// order mark when the file read had one.
QByteArray FramedLines(const QList<QByteArray> &lines, const TextOrigin &origin);
// A whole file: each line as EncodeText makes it, framed as FramedLines.
QByteArray FileBytes(const QStringList &lines, const TextOrigin &origin);
// The bytes of a file without its byte order mark, which is noted.
QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin);

}  // namespace vx
