// Writing a file whole or not at all: a failed write leaves the old file as
// it was, and says why the system refused it.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <unistd.h>
#include <functional>

namespace vx {

// Why the system refused a file.
enum class WriteFault {
    None,
    FolderNotWritable,  // the new file cannot be made in its folder
    FileReadOnly,       // the file it would replace may not be written
    OwnerOnly,          // the file is another user's in a folder where only its owner may replace it
    DiskFull,
    QuotaFull,
    DiskReadOnly,       // the file system is mounted read-only
    FileTooLarge,       // larger than the file system or the process may write
    FolderMissing,
    NotAFolder,         // a name on the way to the file is that of a file
    IsFolder,           // the name is that of a folder
    NotAFile,           // the name is that of a pipe, a device or a socket
    NameTooLong,
    DiskError,          // the device failed
    DataUnfit,          // the data make no file: the writer stopped before writing, with no reason to give
    Other,              // a reason without a text of its own: systemText says it (stays last)
};

// The outcome of a write; true when the file was written.
struct WriteResult {
    WriteFault fault = WriteFault::None;
    QString systemText;  // the system's own words, used for Other

    bool ok() const { return fault == WriteFault::None; }
    explicit operator bool() const { return ok(); }
    // A short sentence for the user, "The disk is full."; empty when ok and
    // for DataUnfit.
    QString reason() const;
};

// The fault an errno value stands for (Other for one without a text).
WriteFault WriteFaultOfErrno(int e);

// message, and after an empty line the reason, for a message box; message
// alone when there is no reason.
QString WithReason(const QString &message, const QString &reason);

// Writes bytes to path whole or not at all. A file written over keeps its
// mode, and its owner and group where the process may give them. A name
// that stands for something other than a file (a folder, a pipe, a device,
// a socket) is refused before anything is written, and left as it is; a
// symlink counts as what it points to.
WriteResult WriteWholeFile(const QString &path, const QByteArray &bytes);

// For tests: called with the descriptor of the new file before anything is
// written to it, so that a test may put a failing device (/dev/full) in its
// place. Empty: no call.
void SetWholeFileOpenedHook(std::function<void(int fd)> hook);

// The system calls the writer makes on the new file. Tests put in ones that
// fail as a system would: a chown refused where the process may not give a
// file away (EPERM for a user, EINVAL inside a user namespace that does not
// map the old owner), a write that takes nothing and gives no reason, a sync
// that fails on a device error.
struct WholeFileCalls {
    int (*chown)(int fd, uid_t owner, gid_t group) = ::fchown;  // -1 for an id it leaves as it is
    ssize_t (*write)(int fd, const void *data, size_t size) = ::write;
    int (*sync)(int fd) = ::fdatasync;
};
void SetWholeFileCalls(const WholeFileCalls &calls);  // WholeFileCalls{}: the system's own

}  // namespace vx
