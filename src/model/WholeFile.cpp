#include "model/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

ChownCall chownCall = nullptr;

int Chown(int fd, uid_t owner, gid_t group) {
    return chownCall ? chownCall(fd, owner, group) : ::fchown(fd, owner, group);
}

// Gives the new file, before it takes the old one's place, the owner and
// group of the file it replaces, where the process may: root may give a file
// to anyone, an owner may give it to any group it belongs to. Where the
// process may not (EPERM; EINVAL for an owner that its user namespace does
// not map), it could never have kept them, and the file is the writer's as
// the system makes it; a group the process may give is still kept. Any
// other failure fails the save. The mode needs nothing here: the
// new file was given the old one's permission bits, and a change of owner
// clears only set-user-ID and set-group-ID bits, which it was not given.
bool KeepOwnerAndGroup(const QString &path, int fd) {
    struct stat old {}, fresh {};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0) return true;  // no file to replace
    if (fd < 0 || ::fstat(fd, &fresh) != 0) return false;
    if (old.st_uid == fresh.st_uid && old.st_gid == fresh.st_gid) return true;
    auto mayNot = [] { return errno == EPERM || errno == EINVAL; };
    if (Chown(fd, old.st_uid, old.st_gid) == 0) return true;
    if (!mayNot()) return false;
    if (old.st_gid == fresh.st_gid || Chown(fd, uid_t(-1), old.st_gid) == 0) return true;
    return mayNot();
}

}  // namespace

void SetChownCall(ChownCall call) { chownCall = call; }

bool WriteWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!KeepOwnerAndGroup(path, f.handle())) {
        f.cancelWriting();
        return false;
    }
    // A small file stays in Qt's buffer until commit(), which can report
    // success after its flush failed (a full disk): flush and check first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace vx
