// The two start-up files as bytes. A file of an earlier release may mix
// forms: lines in UTF-8 beside lines written where the system code page was
// Latin-1 or Shift-JIS, or one stray byte in an otherwise UTF-8 file. Each
// line is read in its own form: a line that is valid UTF-8 as UTF-8, any
// other line one byte to one character. What came from bytes is written
// back as those bytes; everything else (what an edit brings in included) is
// written in UTF-8, so the next reading gives the same characters. File
// paths that such a file holds are kept as the bytes that name the file.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class QFile;

namespace vx {

// What a reading remembers for the writing: whether the file began with a
// byte order mark (it is written again), and the part of each line or field
// from its first character beyond ASCII to its last (its run), for the lines
// read one byte to a character and for those read as UTF-8, with the whole
// of each line read byte by byte. Every byte beyond ASCII of a line stands
// in its name or row, never in the key or number the writer puts before it,
// so an untouched name or row has the run it was read with.
struct TextOrigin {
    bool byteOrderMark = false;
    QSet<QString> byteRuns, utf8Runs, byteLines;
    bool operator==(const TextOrigin &) const = default;
};

struct FileText {
    QString text;
    TextOrigin origin;
};
// The text of a file's bytes, line by line: a line (its CR or LF ends it)
// that is valid UTF-8 is read as UTF-8, any other line one byte to one
// character (Latin-1). A byte order mark at the start is dropped from the
// text and noted.
FileText DecodeFileText(const QByteArray &bytes);

// The bytes of one line or field: a text whose run was read one byte to a
// character is written so again (when a line read as UTF-8 had the same run,
// only the very line read so), so that the next reading takes them one
// byte to a character again; a raw path
// byte (PathFromBytes) as its byte; anything else as UTF-8.
QByteArray EncodeText(const QString &text, const TextOrigin &origin);
// A whole file: each line as EncodeText makes it, CR LF after each, after
// a byte order mark when the file read had one.
QByteArray FileBytes(const QStringList &lines, const TextOrigin &origin);
// A field read as a path (PathFromBytes) that holds bytes which are not
// UTF-8, as the characters of its bytes one to a byte; a field that is all
// UTF-8 as it stands; its run noted in origin either way. Names in the settings
// file are read so: a name that is valid UTF-8 reads as its characters
// whatever else its line holds.
QString FieldFromPathText(const QString &field, TextOrigin &origin);
// The bytes of a file without its byte order mark, which is noted.
QByteArray WithoutByteOrderMark(const QByteArray &bytes, TextOrigin &origin);

// A path from the bytes that name a file: valid UTF-8 sequences as their
// characters, every other byte b as the lone surrogate U+DC00 + b, which no
// file name in UTF-8 yields. PathBytes gives the bytes back exactly, so a
// file whose name is not UTF-8 can still be opened (Qt's own conversion
// turns such bytes into U+FFFD and names another file).
QString PathFromBytes(const QByteArray &bytes);
QByteArray PathBytes(const QString &path);
// True when the path holds a byte that is not UTF-8 (see PathFromBytes).
bool HoldsRawPathBytes(const QString &path);
// The path as a label shows it: each such byte as the character of its code.
QString PathForDisplay(const QString &path);
// Opens a regular file for reading, by the exact bytes of its path; false
// when it is no regular file or cannot be opened.
bool OpenRegularFileForReading(QFile &f, const QString &path, bool unbuffered = false);
// True when the path, by its exact bytes, names a regular file.
bool IsRegularFileAtPath(const QString &path);

}  // namespace vx
