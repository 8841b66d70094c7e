// Writing a file whole or not at all: a failed write leaves the old file as
// it was, and says why the system refused it.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <functional>

namespace vx {

// Why the system refused a file.
enum class WriteFault {
    None,
    FolderNotWritable,  // the new file cannot be made in its folder
    FileReadOnly,       // the file it would replace may not be written
    DiskFull,
    QuotaFull,
    DiskReadOnly,       // the file system is mounted read-only
    FileTooLarge,       // larger than the file system or the process may write
    FolderMissing,
    IsFolder,           // the name is that of a folder
    NameTooLong,
    DiskError,          // the device failed
    Other,              // a reason without a text of its own: systemText says it
};

// The outcome of a write; true when the file was written.
struct WriteResult {
    WriteFault fault = WriteFault::None;
    QString systemText;  // the system's own words, used for Other

    bool ok() const { return fault == WriteFault::None; }
    operator bool() const { return ok(); }
    // A short sentence for the user, "The disk is full."; empty when ok.
    QString reason() const;
};

// The fault an errno value stands for (Other for one without a text).
WriteFault WriteFaultOfErrno(int e);

// message, and after an empty line the reason, for a message box; message
// alone when there is no reason.
QString WithReason(const QString &message, const QString &reason);

// Writes bytes to path whole or not at all. A file written over keeps its
// mode, and its owner and group where the process may give them.
WriteResult WriteWholeFile(const QString &path, const QByteArray &bytes);

// For tests: called with the descriptor of the new file before anything is
// written to it, so that a test may put a failing device (/dev/full) in its
// place. Empty: no call.
void SetWholeFileOpenedHook(std::function<void(int fd)> hook);

// The call that gives the new file its owner and group, fchown(2) in the
// program (-1 for an id it leaves as it is). Tests put in one that fails as
// a system would where the process may not give them: EPERM for a user,
// EINVAL inside a user namespace that does not map the old owner.
using ChownCall = int (*)(int fd, uid_t owner, gid_t group);
void SetChownCall(ChownCall call);  // nullptr -> fchown(2)

}  // namespace vx
