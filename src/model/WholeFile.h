// Writing a file whole or not at all: a failed write leaves the old file as
// it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vx {

// Writes bytes to path whole or not at all; false when the file could not
// be written. A file written over keeps its mode, and its owner and group
// where the process may give them.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);

// The call that gives the new file its owner and group, fchown(2) in the
// program (-1 for an id it leaves as it is). Tests put in one that fails as
// a system would where the process may not give them: EPERM for a user,
// EINVAL inside a user namespace that does not map the old owner.
using ChownCall = int (*)(int fd, uid_t owner, gid_t group);
void SetChownCall(ChownCall call);  // nullptr -> fchown(2)

}  // namespace vx
