// Saves the system refuses: permission bits that stop the process as they
// stop a user, a disk with no room left, and a pipe where the file would go.
#pragma once

#include "model/WholeFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vxtest {

// For a scope the permission bits stop the process's writes as they stop a
// user's. Root passes them, so as root the process takes the real and the
// effective ids of an unprivileged user (the real one too: access() asks
// with it), keeping root as its saved id to come back to at the end. Any
// other user is stopped by them already and stays as it is.
class Unprivileged {
public:
    static constexpr uid_t kUid = 65534;
    static constexpr gid_t kGid = 65534;

    Unprivileged() {
        if (::geteuid() != 0) return;
        root_ = true;
        ok_ = ::setresgid(kGid, kGid, 0) == 0 && ::setresuid(kUid, kUid, 0) == 0;
    }
    ~Unprivileged() {
        if (root_ && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)) std::abort();
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;
    // False when root could not become the other user: the test must fail,
    // not pass as root.
    bool ok() const { return ok_; }

private:
    bool root_ = false, ok_ = true;
};

// For a scope every new file a save opens is /dev/full underneath, whose
// writes fail as on a full disk; the save's own temporary stays beside the
// file, to be removed as after any failure.
class FullDiskWrites {
public:
    FullDiskWrites() {
        vx::SetWholeFileOpenedHook([](int fd) {
            const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            if (full < 0 || ::dup2(full, fd) < 0) ADD_FAILURE() << "cannot put /dev/full under the new file";
            if (full >= 0) ::close(full);
        });
    }
    ~FullDiskWrites() { vx::SetWholeFileOpenedHook({}); }
    FullDiskWrites(const FullDiskWrites &) = delete;
    FullDiskWrites &operator=(const FullDiskWrites &) = delete;
};

// Write calls a test puts in under a save (vx::SetWholeFileCalls): a write
// that takes nothing and gives no reason (errno 0), a sync to the disk that
// fails as a failing device does.
inline ssize_t SilentWrite(int, const void *, size_t) {
    errno = 0;
    return 0;
}
inline int FailingSync(int) {
    errno = EIO;
    return -1;
}

// Makes a pipe at path (in the test's own folder: a save is never given a
// path under /dev); whether a pipe still stands there.
inline bool MakePipe(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; }
inline bool IsPipe(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace vxtest
