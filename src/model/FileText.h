// The two start-up files as bytes: a file that is valid UTF-8 is read and
// written as UTF-8; one that is not (written where the system code page is
// Latin-1 or Shift-JIS) is read one byte to one character and written back
// the same way, so every byte that no edit touches stands. File paths that
// such a file holds are kept as the bytes that name the file.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace vx {

enum class TextForm {
    Utf8,   // the file is valid UTF-8
    Bytes,  // it is not: each byte is the character of that code (Latin-1)
};

struct FileText {
    QString text;
    TextForm form = TextForm::Utf8;
};
// The text of a file's bytes and the form it was read in; a byte order mark
// at its start is dropped.
FileText DecodeFileText(const QByteArray &bytes);
// The bytes of a text in a form. In Bytes form a character up to U+00FF is
// its one byte; a character beyond it, which only an edit can bring into
// such a file, is written as its UTF-8 bytes.
QByteArray EncodeFileText(const QString &text, TextForm form);

// The bytes of a whole file of that form, which read back (DecodeFileText)
// as the same text: EncodeFileText's, unless a file read byte by byte would
// come out as valid UTF-8 with bytes beyond ASCII (its bytes that were not
// UTF-8 were all in lines that are not written again), which the next
// reading would take as UTF-8 and so as other characters; such a text is
// written in UTF-8.
QByteArray FileBytes(const QString &text, TextForm form);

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

}  // namespace vx
