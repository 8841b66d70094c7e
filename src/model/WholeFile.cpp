#include "model/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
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

std::function<void(int)> &OpenedHook() {
    static std::function<void(int)> hook;
    return hook;
}

WriteResult Refused(int e, const QString &systemText) {
    WriteResult r;
    r.fault = WriteFaultOfErrno(e);
    if (r.fault == WriteFault::None) r.fault = WriteFault::Other;
    r.systemText = systemText;
    return r;
}

// Why the new file could not be opened. The file it would replace is looked
// at first: the toolkit refuses a folder and a file that may not be written
// before it tries anything (and errno then tells nothing); else the new file
// could not be made beside it, and errno says why.
WriteResult OpenRefused(const QString &path, int e, const QString &systemText) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (!name.isEmpty() && ::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {WriteFault::IsFolder, systemText};
        if (::access(name.constData(), W_OK) != 0) {
            if (errno == EACCES || errno == EPERM) return {WriteFault::FileReadOnly, systemText};
            return Refused(errno, systemText);
        }
    }
    return Refused(e, systemText);
}

}  // namespace

void SetChownCall(ChownCall call) { chownCall = call; }

WriteFault WriteFaultOfErrno(int e) {
    switch (e) {
    case 0: return WriteFault::None;
    case EACCES:
    case EPERM: return WriteFault::FolderNotWritable;
    case ENOSPC: return WriteFault::DiskFull;
    case EDQUOT: return WriteFault::QuotaFull;
    case EROFS: return WriteFault::DiskReadOnly;
    case EFBIG: return WriteFault::FileTooLarge;
    case ENOENT:
    case ENOTDIR: return WriteFault::FolderMissing;
    case EISDIR: return WriteFault::IsFolder;
    case ENAMETOOLONG: return WriteFault::NameTooLong;
    case EIO: return WriteFault::DiskError;
    default: return WriteFault::Other;
    }
}

QString WriteResult::reason() const {
    switch (fault) {
    case WriteFault::None: return {};
    case WriteFault::FolderNotWritable: return QStringLiteral("The folder cannot be written.");
    case WriteFault::FileReadOnly: return QStringLiteral("The file is read-only.");
    case WriteFault::DiskFull: return QStringLiteral("The disk is full.");
    case WriteFault::QuotaFull: return QStringLiteral("The disk quota is used up.");
    case WriteFault::DiskReadOnly: return QStringLiteral("The disk is read-only.");
    case WriteFault::FileTooLarge: return QStringLiteral("The file is larger than the system allows.");
    case WriteFault::FolderMissing: return QStringLiteral("The folder does not exist.");
    case WriteFault::IsFolder: return QStringLiteral("A folder has that name.");
    case WriteFault::NameTooLong: return QStringLiteral("The file name is too long.");
    case WriteFault::DiskError: return QStringLiteral("The disk could not be written.");
    case WriteFault::Other: break;
    }
    QString t = systemText.trimmed();
    if (t.isEmpty()) return QStringLiteral("The system gave no reason.");
    t[0] = t[0].toUpper();
    if (!t.endsWith(QLatin1Char('.'))) t += QLatin1Char('.');
    return t;
}

QString WithReason(const QString &message, const QString &reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + reason;
}

void SetWholeFileOpenedHook(std::function<void(int fd)> hook) { OpenedHook() = std::move(hook); }

WriteResult WriteWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int e = errno;
        return OpenRefused(path, e, f.errorString());
    }
    if (!KeepOwnerAndGroup(path, f.handle())) {
        const int e = errno;
        f.cancelWriting();
        return Refused(e, QString::fromLocal8Bit(std::strerror(e)));
    }
    if (OpenedHook()) OpenedHook()(f.handle());
    // A small file stays in Qt's buffer until commit(), which can report
    // success after its flush failed (a full disk): flush and check first.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const int e = errno;
        const QFileDevice::FileError qe = f.error();
        const QString text = f.errorString();
        f.cancelWriting();
        WriteResult r = Refused(e, text);
        // The toolkit names a full disk by its error kind, should errno be lost.
        if (r.fault == WriteFault::Other && qe == QFileDevice::ResourceError) r.fault = WriteFault::DiskFull;
        return r;
    }
    errno = 0;
    if (!f.commit()) {
        const int e = errno;
        return Refused(e, f.errorString());
    }
    return {};
}

}  // namespace vx
