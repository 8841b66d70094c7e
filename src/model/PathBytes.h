// Paths as the bytes that name a file. A path that a start-up file holds,
// or that the file dialog gives, may name a file whose name is not UTF-8;
// such a path keeps every byte, so the file can still be opened.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace vx {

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
