// Text files as lines: the line splitter and the bounded reader every text
// file of the program goes through.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include <sys/types.h>

namespace vx {

// Splits text into lines at CR LF, lone CR or lone LF. A final line end does
// not start another line.
QStringList SplitLines(const QString &text);
// The line of text that starts at pos, pos moved past its line end: the
// lines SplitLines gives, one at a time. Call while pos < text.size().
QStringView NextLine(QStringView text, qsizetype &pos);
// True when the text holds a character at which SplitLines ends a line (CR
// or LF), so that it cannot be written as one line of a file that is read
// back through SplitLines. Other line-break characters (VT, FF, NEL,
// U+2028, U+2029) end no line there.
bool HoldsLineEnd(const QString &text);
// The largest text file the program reads (font sources, help texts, the
// files read at start-up).
constexpr qint64 kTextFileLimit = qint64(64) << 20;
enum class TextReadFault { None, Failed, TooLarge };
// Reads a whole text file (UTF-8); false when it is not a regular file,
// cannot be opened or read (fault Failed), or holds more than kTextFileLimit
// bytes (fault TooLarge). perChunk, when set, runs after each MiB read.
bool ReadTextFile(const QString &path, QString &out, TextReadFault *fault = nullptr,
                  const std::function<void()> &perChunk = {});
// The same file's bytes as they stand, for a reader that decides their form.
// The path is taken by its exact bytes (PathBytes).
bool ReadFileBytes(const QString &path, QByteArray &out, TextReadFault *fault = nullptr,
                   const std::function<void()> &perChunk = {});
// True when nothing at all stands under the name (a symlink whose target is
// gone counts as nothing): the one case in which a file that cannot be read
// is a file that is not there. A name the system cannot look at is not
// "nothing".
bool NoFileAtPath(const QString &path);
// For tests: the read call the readers above make on an open file, so that
// a test may make reads fail as a failing disk does. nullptr: ::read.
void SetFileReadCall(ssize_t (*call)(int fd, void *data, size_t size));

// The text without the blanks (U+0020) at either end; a TAB, VT, FF, NEL,
// U+2028 or U+2029 there stays, as the names of an older file hold them.
QString TrimBlanks(const QString &text);

// The header test of every file the program reads by itself: the line
// begins with "GLYPHCRAFTS", its ASCII letters in either case.
bool HeaderOk(const QString &line);

}  // namespace vx
