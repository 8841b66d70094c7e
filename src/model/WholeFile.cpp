#include "model/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

WholeFileCalls calls;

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
    if (calls.chown(fd, old.st_uid, old.st_gid) == 0) return true;
    if (!mayNot()) return false;
    if (old.st_gid == fresh.st_gid || calls.chown(fd, uid_t(-1), old.st_gid) == 0) return true;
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

QString SystemText(int e) { return e == 0 ? QString() : QString::fromLocal8Bit(std::strerror(e)); }

// What stands at the name decides before anything is written: the toolkit
// would put a regular file in the place of a pipe, a device or a socket, and
// its own refusal of a folder leaves errno telling nothing. A name that
// cannot be looked up for any reason but its absence (a file on the way to
// it, a name too long) is refused here too; an absent one is a new file, or
// a missing folder that the open names.
std::optional<WriteResult> TargetRefused(const QByteArray &name) {
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT) return std::nullopt;
        return Refused(e, SystemText(e));
    }
    if (S_ISDIR(st.st_mode)) return WriteResult{WriteFault::IsFolder, {}};
    if (!S_ISREG(st.st_mode)) return WriteResult{WriteFault::NotAFile, {}};
    return std::nullopt;
}

// Why the new file could not be opened. The file it would replace is looked
// at first: the toolkit refuses a file that may not be written before it
// tries anything (and errno then tells nothing); else the new file could not
// be made beside it, and errno says why.
WriteResult OpenRefused(const QByteArray &name, int e, const QString &systemText) {
    if (::access(name.constData(), F_OK) == 0 && ::access(name.constData(), W_OK) != 0) {
        if (errno == EACCES || errno == EPERM) return {WriteFault::FileReadOnly, systemText};
        return Refused(errno, systemText);
    }
    return Refused(e, systemText);
}

// Why the new file could not take the old one's place. In a folder with the
// sticky bit (the system's temporary folder), only the owner of a file, or
// of the folder, may replace it: EPERM there says that, not that the
// folder is closed.
WriteResult CommitRefused(const QString &path, int e, const QString &systemText) {
    if (e == EPERM) {
        const QFileInfo file(QFileInfo(path).canonicalFilePath());  // where a symlink leads, as the toolkit writes
        struct stat dir {}, old {};
        if (::stat(QFile::encodeName(file.absolutePath()).constData(), &dir) == 0 && (dir.st_mode & S_ISVTX) &&
            ::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &old) == 0 && old.st_uid != ::geteuid() &&
            dir.st_uid != ::geteuid())
            return {WriteFault::OwnerOnly, systemText};
    }
    return Refused(e, systemText);
}

// Writes all of bytes to fd; false with errno set (0 when the system took
// nothing and said nothing) when it could not.
bool WriteAll(int fd, const QByteArray &bytes) {
    const char *at = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        errno = 0;
        const ssize_t n = calls.write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = 0;
            return false;
        }
        at += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

void SetWholeFileCalls(const WholeFileCalls &c) { calls = c; }

WriteFault WriteFaultOfErrno(int e) {
    switch (e) {
    case 0: return WriteFault::None;
    case EACCES:
    case EPERM: return WriteFault::FolderNotWritable;
    case ENOSPC: return WriteFault::DiskFull;
    case EDQUOT: return WriteFault::QuotaFull;
    case EROFS: return WriteFault::DiskReadOnly;
    case EFBIG: return WriteFault::FileTooLarge;
    case ENOENT: return WriteFault::FolderMissing;
    case ENOTDIR: return WriteFault::NotAFolder;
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
    case WriteFault::OwnerOnly: return QStringLiteral("The file belongs to another user; only its owner may replace it.");
    case WriteFault::DiskFull: return QStringLiteral("The disk is full.");
    case WriteFault::QuotaFull: return QStringLiteral("The disk quota is used up.");
    case WriteFault::DiskReadOnly: return QStringLiteral("The disk is read-only.");
    case WriteFault::FileTooLarge: return QStringLiteral("The file is larger than the system allows.");
    case WriteFault::FolderMissing: return QStringLiteral("The folder does not exist.");
    case WriteFault::NotAFolder: return QStringLiteral("A name in the path is that of a file, not a folder.");
    case WriteFault::IsFolder: return QStringLiteral("A folder has that name.");
    case WriteFault::NotAFile: return QStringLiteral("A pipe, a device or a socket has that name.");
    case WriteFault::NameTooLong: return QStringLiteral("The file name is too long.");
    case WriteFault::DiskError: return QStringLiteral("The disk could not be written.");
    case WriteFault::DataUnfit: return {};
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
    const QByteArray name = QFile::encodeName(path);
    if (const auto refused = TargetRefused(name)) return *refused;
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int e = errno;
        return OpenRefused(name, e, f.errorString());
    }
    if (!KeepOwnerAndGroup(path, f.handle())) {
        const int e = errno;
        f.cancelWriting();
        return Refused(e, SystemText(e));
    }
    if (OpenedHook()) OpenedHook()(f.handle());
    // The bytes go to the new file and to the disk before commit(), which
    // would take the place of the old file although a sync failed, and which
    // in Qt 6.4 can report success after its own flush failed (a full disk).
    if (!WriteAll(f.handle(), bytes) || calls.sync(f.handle()) != 0) {
        const int e = errno;
        f.cancelWriting();
        return Refused(e, SystemText(e));
    }
    errno = 0;
    if (!f.commit()) {
        const int e = errno;
        return CommitRefused(path, e, f.errorString());
    }
    return {};
}

}  // namespace vx
