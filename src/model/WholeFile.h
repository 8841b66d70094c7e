// Writing a file whole or not at all: a failed write leaves the old file as
// it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace vx {

// Writes bytes to path whole or not at all; false when the file could not
// be written. A file written over keeps its mode, and its owner and group
// where the process may give them.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

}  // namespace vx
