// Saves the system refuses: permission bits that stop the process as they
// stop a user, and a disk with no room left.
#pragma once

#include "model/WholeFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace vxtest
