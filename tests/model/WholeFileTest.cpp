// Writing a file whole over an existing one: its owner, group and mode stay
// where the process may keep them. These cases need root, which may give a
// file to any owner and act as any user; the system's refusals that root
// never meets (EINVAL inside a user namespace) come through the chown call
// a test puts in. A save the system refuses keeps the old file and says why.
#include "model/WholeFile.h"

#include "Refusals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

using namespace vx;

namespace {

constexpr uid_t kUserA = 12345, kUserB = 23456;
constexpr gid_t kGroupA = 34567, kGroupB = 23456;

// The process acts as another user for a scope (effective ids and groups),
// and as root again after it.
class AsUser {
public:
    AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups) {
        saved_.resize(std::size_t(::getgroups(0, nullptr)));
        saved_.resize(std::size_t(::getgroups(int(saved_.size()), saved_.data())));
        ok_ = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    }
    ~AsUser() {
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(saved_.size(), saved_.data()) != 0) std::abort();
    }
    AsUser(const AsUser &) = delete;
    AsUser &operator=(const AsUser &) = delete;
    bool ok() const { return ok_; }

private:
    std::vector<gid_t> saved_;
    bool ok_ = false;
};

struct Who {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

TEST(WholeFile, SavingOverAFileKeepsItsOwnerGroupAndModeWhereTheProcessMay) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root gives a file to another user and acts as one";
    const struct {
        const char *name;
        std::optional<Who> as;  // none: root
        uid_t fileUid;
        gid_t fileGid;
        mode_t mode;
        uid_t wantUid;
        gid_t wantGid;
    } cases[] = {
        {"root over another user's file", {}, kUserA, kGroupB, 0640, kUserA, kGroupB},
        {"root over a file only others may read", {}, kUserB, kGroupA, 0604, kUserB, kGroupA},
        {"root over its own file of another group", {}, 0, kGroupB, 0660, 0, kGroupB},
        {"a user over its own file of a group it belongs to", Who{kUserA, kGroupA, {kGroupA, kGroupB}}, kUserA,
         kGroupB, 0640, kUserA, kGroupB},
        // The owner cannot be kept: the save goes on, the file is the writer's.
        {"a user over another user's file", Who{kUserA, kGroupA, {kGroupA}}, kUserB, kGroupB, 0666, kUserA, kGroupA},
        {"a user over another user's file of a group it belongs to", Who{kUserA, kGroupA, {kGroupA, kGroupB}}, kUserB,
         kGroupB, 0666, kUserA, kGroupB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("a.hex");
        const QByteArray file = QFile::encodeName(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        ASSERT_EQ(::chown(file.constData(), c.fileUid, c.fileGid), 0);
        ASSERT_EQ(::chmod(file.constData(), c.mode), 0);

        bool written = false;
        if (c.as) {
            AsUser as(c.as->uid, c.as->gid, c.as->groups);
            ASSERT_TRUE(as.ok()) << "could not act as user " << c.as->uid;
            written = WriteWholeFile(path, "new\r\n").ok();
        } else {
            written = WriteWholeFile(path, "new\r\n").ok();
        }
        EXPECT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(file.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, c.wantUid);
        EXPECT_EQ(st.st_gid, c.wantGid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "new\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.hex"});
    }
}

// The chown call put in by the next test: a call that gives an owner fails
// with ownerErrno, one that gives only the group with groupErrno; 0 passes
// the call on to fchown(2).
struct Refusals {
    int ownerErrno = 0, groupErrno = 0;
};
Refusals refusals;
int RefusingChown(int fd, uid_t owner, gid_t group) {
    const int e = owner != uid_t(-1) ? refusals.ownerErrno : refusals.groupErrno;
    if (e == 0) return ::fchown(fd, owner, group);
    errno = e;
    return -1;
}

// A save over another user's file where the system refuses to give the new
// file that owner, as it does to a user (EPERM) and inside a user namespace
// that does not map the owner (EINVAL): the save goes on, the file is the
// writer's, and its group is kept where the system gives it. Any other
// failure fails the save and leaves the old file as it was.
TEST(WholeFile, ASaveGoesOnWhereTheOwnerMayNotBeKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root gives a file to another user";
    const gid_t writer = ::getegid();
    const struct {
        const char *name;
        int ownerErrno, groupErrno;
        bool written;
        gid_t wantGid;
    } cases[] = {
        {"EPERM for the owner, the group given", EPERM, 0, true, kGroupB},
        {"EINVAL for the owner, the group given", EINVAL, 0, true, kGroupB},
        {"EPERM for the owner and the group", EPERM, EPERM, true, writer},
        {"EINVAL for the owner and the group", EINVAL, EINVAL, true, writer},
        {"EINVAL for the owner, EPERM for the group", EINVAL, EPERM, true, writer},
        {"EIO for the owner", EIO, 0, false, kGroupB},
        {"EINVAL for the owner, EIO for the group", EINVAL, EIO, false, kGroupB},
    };
    struct Restore {
        ~Restore() { SetWholeFileCalls({}); }
    } restore;
    WholeFileCalls refusing;
    refusing.chown = &RefusingChown;
    SetWholeFileCalls(refusing);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("Vemtarix.Dat");
        const QByteArray file = QFile::encodeName(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        ASSERT_EQ(::chown(file.constData(), kUserA, kGroupB), 0);
        ASSERT_EQ(::chmod(file.constData(), 0640), 0);

        refusals = {c.ownerErrno, c.groupErrno};
        EXPECT_EQ(WriteWholeFile(path, "new\r\n").ok(), c.written);
        refusals = {};
        struct stat st {};
        ASSERT_EQ(::stat(file.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, c.written ? ::geteuid() : kUserA);
        EXPECT_EQ(st.st_gid, c.wantGid);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.written ? "new\r\n" : "old\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vemtarix.Dat"});
    }
}


// The system refuses the file: the old one stands, nothing is left beside
// it, and the result says why in the user's terms.
TEST(WholeFile, ARefusedSaveKeepsTheOldFileAndSaysWhy) {
    enum Setup { Plain, FullDisk };
    const struct {
        const char *name;
        mode_t folderMode;
        int fileMode;  // -1: no old file
        const char *file;
        Setup setup;
        WriteFault fault;
        const char *reason;
    } cases[] = {
        {"a writable file in a read-only folder", 0555, 0666, "a.hex", Plain, WriteFault::FolderNotWritable,
         "The folder cannot be written."},
        {"a new file in a read-only folder", 0555, -1, "a.hex", Plain, WriteFault::FolderNotWritable,
         "The folder cannot be written."},
        {"a read-only file", 0777, 0444, "a.hex", Plain, WriteFault::FileReadOnly, "The file is read-only."},
        {"a read-only file in a read-only folder", 0555, 0444, "a.hex", Plain, WriteFault::FileReadOnly,
         "The file is read-only."},
        {"a full disk", 0777, 0666, "a.hex", FullDisk, WriteFault::DiskFull, "The disk is full."},
        {"a folder that is not there", 0777, -1, "no/such/a.hex", Plain, WriteFault::FolderMissing,
         "The folder does not exist."},
        {"the name of a folder", 0777, -1, "sub", Plain, WriteFault::IsFolder, "A folder has that name."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
        const QString folder = top.filePath("folder");
        ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
        const QString path = folder + "/" + c.file;
        const QByteArray file = QFile::encodeName(path);
        if (c.fileMode >= 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
            f.close();
            ASSERT_EQ(::chmod(file.constData(), mode_t(c.fileMode)), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        WriteResult r;
        {
            vxtest::Unprivileged as;
            ASSERT_TRUE(as.ok()) << "root could not act as an unprivileged user";
            std::optional<vxtest::FullDiskWrites> full;
            if (c.setup == FullDisk) full.emplace();
            r = WriteWholeFile(path, "new\r\n");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        EXPECT_FALSE(r);
        EXPECT_EQ(int(r.fault), int(c.fault));
        EXPECT_EQ(r.reason().toStdString(), c.reason);
        QStringList expectLeft{"sub"};
        if (c.fileMode >= 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "old\r\n");
            expectLeft.prepend("a.hex");
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expectLeft);
    }
}

// What the system says maps to a sentence of the user's, every reason the
// program has: the errno values of a refused file, and the faults it finds
// itself (a read-only file, something not a file at the name, another
// user's file in a sticky folder).
TEST(WholeFile, EveryReasonHasItsSentence) {
    const struct {
        int e;  // -1: a fault the writer finds without an errno of its own
        WriteFault fault;
        const char *reason;
    } cases[] = {
        {EACCES, WriteFault::FolderNotWritable, "The folder cannot be written."},
        {EPERM, WriteFault::FolderNotWritable, "The folder cannot be written."},
        {-1, WriteFault::FileReadOnly, "The file is read-only."},
        {-1, WriteFault::OwnerOnly, "The file belongs to another user; only its owner may replace it."},
        {ENOSPC, WriteFault::DiskFull, "The disk is full."},
        {EDQUOT, WriteFault::QuotaFull, "The disk quota is used up."},
        {EROFS, WriteFault::DiskReadOnly, "The disk is read-only."},
        {EFBIG, WriteFault::FileTooLarge, "The file is larger than the system allows."},
        {ENOENT, WriteFault::FolderMissing, "The folder does not exist."},
        {ENOTDIR, WriteFault::NotAFolder, "A name in the path is that of a file, not a folder."},
        {EISDIR, WriteFault::IsFolder, "A folder has that name."},
        {-1, WriteFault::NotAFile, "A pipe, a device or a socket has that name."},
        {ENAMETOOLONG, WriteFault::NameTooLong, "The file name is too long."},
        {EIO, WriteFault::DiskError, "The disk could not be written."},
        {-1, WriteFault::DataUnfit, ""},  // the caller's own message stands alone
        {EMFILE, WriteFault::Other, "Too many open files."},
    };
    std::vector<bool> covered(std::size_t(WriteFault::Other) + 1);
    covered[std::size_t(WriteFault::None)] = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        if (c.e >= 0) EXPECT_EQ(int(WriteFaultOfErrno(c.e)), int(c.fault)) << "errno " << c.e;
        const WriteResult r{c.fault, QString::fromLocal8Bit(std::strerror(c.e < 0 ? 0 : c.e))};
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason().toStdString(), c.reason);
        covered[std::size_t(c.fault)] = true;
    }
    for (std::size_t f = 0; f < covered.size(); ++f) EXPECT_TRUE(covered[f]) << "no case for fault " << f;
    EXPECT_EQ(int(WriteFaultOfErrno(0)), int(WriteFault::None));
}

// A name that stands for something other than a file is refused before
// anything is written, and left as it is: a pipe, a socket, a device made in
// the test's own folder, a symlink to a pipe; a path that runs through a
// file. A symlink to a file is followed and the file written.
TEST(WholeFile, ANameThatIsNotAFileIsRefusedAndLeftAsItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto at = [&](const char *name) { return QFile::encodeName(dir.filePath(name)); };
    ASSERT_EQ(::mkfifo(at("pipe").constData(), 0666), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(at("sock").size(), qsizetype(sizeof addr.sun_path));
    std::strcpy(addr.sun_path, at("sock").constData());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(sock);
    const bool root = ::geteuid() == 0;  // only root makes a device node
    if (root) ASSERT_EQ(::mknod(at("null").constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::symlink("pipe", at("to-pipe").constData()), 0);
    {
        QFile plain(dir.filePath("plain.txt"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("old\r\n");
    }
    ASSERT_EQ(::symlink("plain.txt", at("to-plain").constData()), 0);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

    const struct {
        const char *name;
        mode_t type;  // what stands at the name before and after
        WriteFault fault;
    } cases[] = {
        {"pipe", S_IFIFO, WriteFault::NotAFile},
        {"sock", S_IFSOCK, WriteFault::NotAFile},
        {"null", S_IFCHR, WriteFault::NotAFile},
        {"to-pipe", S_IFIFO, WriteFault::NotAFile},
        {"plain.txt/a.hex", 0, WriteFault::NotAFolder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.type == S_IFCHR && !root) continue;
        const WriteResult r = WriteWholeFile(dir.filePath(c.name), "new\r\n");
        EXPECT_EQ(int(r.fault), int(c.fault));
        struct stat st {};
        if (c.type) {
            ASSERT_EQ(::stat(at(c.name).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), before);

    EXPECT_TRUE(WriteWholeFile(dir.filePath("to-plain"), "new\r\n"));
    struct stat link {};
    ASSERT_EQ(::lstat(at("to-plain").constData(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), "new\r\n");
}

// The last steps fail: the write, the sync to the disk, or the rename that
// puts the new file in the old one's place (another user's file in a folder
// with the sticky bit, where only its owner may replace it). The save fails,
// says why, and the old file stands with nothing beside it.
TEST(WholeFile, AFailedWriteSyncOrRenameKeepsTheOldFile) {
    struct Restore {
        ~Restore() { SetWholeFileCalls({}); }
    } restore;
    enum Step { Write, Sync, Rename };
    const struct {
        const char *name;
        Step step;
        WriteFault fault;
        const char *reason;
    } cases[] = {
        {"a write that takes nothing and says nothing", Write, WriteFault::Other, "The system gave no reason."},
        {"a sync that fails", Sync, WriteFault::DiskError, "The disk could not be written."},
        {"another user's file in a sticky folder", Rename, WriteFault::OwnerOnly,
         "The file belongs to another user; only its owner may replace it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.step == Rename && ::geteuid() != 0) continue;  // only root gives a file to another user
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        const QString path = dir.filePath("a.hex");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        WholeFileCalls failing;
        if (c.step == Write) failing.write = &vxtest::SilentWrite;
        if (c.step == Sync) failing.sync = &vxtest::FailingSync;
        SetWholeFileCalls(failing);
        WriteResult r;
        if (c.step == Rename) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUserA, kGroupA), 0);
            ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
            vxtest::Unprivileged as;
            ASSERT_TRUE(as.ok()) << "root could not act as an unprivileged user";
            r = WriteWholeFile(path, "new\r\n");
        } else {
            r = WriteWholeFile(path, "new\r\n");
        }
        SetWholeFileCalls({});
        EXPECT_FALSE(r);
        EXPECT_EQ(int(r.fault), int(c.fault));
        EXPECT_EQ(r.reason().toStdString(), c.reason);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"a.hex"});
    }
}

// A reason the program has no words of its own for is the system's, as a
// sentence; without one it says so.
TEST(WholeFile, AReasonWithoutATextOfItsOwnIsTheSystemsSentence) {
    EXPECT_EQ((WriteResult{WriteFault::Other, " too many open files"}).reason(), "Too many open files.");
    EXPECT_EQ((WriteResult{WriteFault::Other, "Bad address."}).reason(), "Bad address.");
    EXPECT_EQ((WriteResult{WriteFault::Other, ""}).reason(), "The system gave no reason.");
    EXPECT_EQ(WriteResult{}.reason(), "");
    EXPECT_EQ(WithReason("Failed.", "The disk is full."), "Failed.\r\n\r\nThe disk is full.");
    EXPECT_EQ(WithReason("Failed.", ""), "Failed.");
}

}  // namespace

namespace {
// Write calls that take what the system may take: a few bytes a call, or
// nothing at the first call because a signal came (EINTR).
ssize_t ThreeBytesAWrite(int fd, const void *data, size_t size) { return ::write(fd, data, size < 3 ? size : 3); }
int interruptsLeft = 0;
ssize_t InterruptedOnce(int fd, const void *data, size_t size) {
    if (interruptsLeft > 0) {
        --interruptsLeft;
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}
}  // namespace

// A write the system takes in pieces, or interrupts before it takes
// anything, is carried on: the file holds the bytes whole, once.
TEST(WholeFile, AWriteTakenInPiecesOrInterruptedGivesTheWholeFileOnce) {
    struct Restore {
        ~Restore() { SetWholeFileCalls({}); }
    } restore;
    const struct {
        const char *name;
        ssize_t (*write)(int, const void *, size_t);
    } cases[] = {
        {"three bytes a call", &ThreeBytesAWrite},
        {"interrupted once", &InterruptedOnce},
    };
    const QByteArray bytes = "Glyphcrafts    Initial set\r\n[Set]\r\nBaud=9600\r\n\r\n[Career]\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("Vemtarix.ini");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        interruptsLeft = 1;
        WholeFileCalls calls;
        calls.write = c.write;
        SetWholeFileCalls(calls);
        const WriteResult r = WriteWholeFile(path, bytes);
        SetWholeFileCalls({});
        EXPECT_TRUE(r) << r.reason().toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), bytes.toStdString());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Vemtarix.ini"});
    }
}
