// Files that fight back: a full disk under every writer, readers given a
// FIFO, a device or a huge file, a font source too long to list, and the
// temporaries a killed save leaves behind.
#include "Refusals.h"
#include "TestSupport.h"

#include "core/DlgFntRD.h"
#include "core/RegData.h"
#include "core/RomWriters.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace vx;
using vxtest::ReadFile;
using vxtest::WriteFile;

namespace {

QStringList FilesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System); }

// The program folder on a tmpfs of 256 KiB mounted by the test, with the
// old files in place and the rest of the space taken by a filler.
class FullDisk : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        mnt = path("mnt");
        ASSERT_TRUE(QDir().mkpath(mnt));
        if (::mount("tmpfs", mnt.toLocal8Bit().constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "; needs root or CAP_SYS_ADMIN): the full-disk tests are skipped";
        mounted = true;
        AppDir = mnt;
        for (const char *name : {"Vemtarix.ini", "Vemtarix.Dat", "old.hex", "old.bin", "old.a"})
            WriteFile(AppPath(name), QByteArray("old ") + name + "\r\n");
        // Fill what is left, to the last block.
        QFile filler(AppPath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        const QByteArray one(1, 'x');
        QFile more(AppPath("filler2"));
        ASSERT_TRUE(more.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (more.write(one) == 1) {
        }
    }
    void TearDown() override {
        MainFixture::TearDown();
        if (mounted) ::umount2(mnt.toLocal8Bit().constData(), MNT_DETACH);
    }
    void ExpectOld(const char *name) { EXPECT_EQ(ReadFile(AppPath(name)), QByteArray("old ") + name + "\r\n") << name; }

    QString mnt;
    bool mounted = false;
};

TEST_F(FullDisk, EveryWriterFailsAndKeepsTheOldFile) {
    // The settings file at exit: the failure is not shown, the old file stays.
    EXPECT_FALSE(SaveSettings());
    ExpectOld("Vemtarix.ini");

    // The registration data file says so in its own box.
    ModelCount = 1;
    Models[1] = "TTM-T20";
    EXPECT_FALSE(SaveRegistrationData());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to saving the data in the file.\r\n\r\nThe disk is full.");
    EXPECT_EQ(boxes()[0].title, "Failed");
    ExpectOld("Vemtarix.Dat");

    // Save as: one page as S-records and as binary, and a font source.
    RomPage.fill('0');
    EXPECT_EQ(SaveRomHex(0, 0, 0, 0, AppPath("old.hex")).reason(), "The disk is full.");
    ExpectOld("old.hex");
    EXPECT_EQ(SaveRomBin(0, 0, 0, 0, AppPath("old.bin")).reason(), "The disk is full.");
    ExpectOld("old.bin");
    EXPECT_EQ(WriteTextFile(AppPath("old.a"), {"\tdb\t000h"}).fault, WriteFault::DiskFull);
    ExpectOld("old.a");

    // Nothing is left behind.
    QStringList left = FilesIn(mnt);
    left.sort();
    EXPECT_EQ(left, QStringList({"Vemtarix.Dat", "Vemtarix.ini", "filler", "filler2", "old.a", "old.bin", "old.hex"}));
}

// A pipe where the settings file or the registration data file would go:
// each save is refused, says why where it speaks, and leaves the pipe.
class Pipes : public vxtest::MainFixture {};

TEST_F(Pipes, TheProgramsOwnFilesLeaveAPipeAsItIs) {
    for (const char *name : {"Vemtarix.ini", "Vemtarix.Dat"}) ASSERT_TRUE(vxtest::MakePipe(AppPath(name)));
    EXPECT_FALSE(SaveSettings());
    ModelCount = 1;
    Models[1] = "TTM-T20";
    EXPECT_FALSE(SaveRegistrationData());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to saving the data in the file.\r\n\r\nA pipe, a device or a socket has that name.");
    for (const char *name : {"Vemtarix.ini", "Vemtarix.Dat"}) EXPECT_TRUE(vxtest::IsPipe(AppPath(name))) << name;
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"Vemtarix.Dat", "Vemtarix.ini"})) << "nothing is left beside them";
}

class Readers : public vxtest::MainFixture {};

TEST_F(Readers, OnlyRegularFilesUpToTheLimit) {
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    WriteFile(path("ok.txt"), "a\r\nb");
    QFile big(path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kTextFileLimit + 1));  // sparse
    big.close();
    QFile edge(path("edge.txt"));
    ASSERT_TRUE(edge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(edge.resize(kTextFileLimit));
    edge.close();
    const struct {
        QString path;
        bool ok;
        TextReadFault fault;
    } cases[] = {
        {path("ok.txt"), true, TextReadFault::None},
        {fifo, false, TextReadFault::Failed},
        {"/dev/zero", false, TextReadFault::Failed},
        {"/dev/null", false, TextReadFault::Failed},
        {dir.path(), false, TextReadFault::Failed},
        {path("gone"), false, TextReadFault::Failed},
        {path("big.txt"), false, TextReadFault::TooLarge},
        {path("edge.txt"), true, TextReadFault::None},
    };
    // A FIFO without a writer blocks its reader for good and a device such
    // as /dev/zero never ends: each read must return, with its outcome.
    for (const auto &c : cases) {
        QString text;
        TextReadFault fault = TextReadFault::Failed;
        bool ok;
        {
            vxtest::HangWatchdog watchdog("reading " + c.path.toStdString());
            ok = ReadTextFile(c.path, text, &fault);
        }
        EXPECT_EQ(ok, c.ok) << c.path.toStdString();
        EXPECT_EQ(fault, c.fault) << c.path.toStdString();
        if (c.ok) EXPECT_EQ(text.size(), QFileInfo(c.path).size()) << c.path.toStdString() << " read whole";
    }
    EXPECT_EQ(TextFileTooLargeText(), "The file is larger than 64 MiB and is not read.");
}

TEST_F(Readers, ReadersShowTheirOwnFailure) {
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QFile big(path("big.a"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kTextFileLimit + 4096));
    big.close();
    FirstCode = 0x20;
    LastCode = 0x7F;
    for (const QString &p : {fifo, QString("/dev/zero"), path("big.a")}) {
        boxes().clear();
        DlgParam = p;
        std::optional<DlgFntRD> opened;
        {
            vxtest::HangWatchdog watchdog("the font data dialog on " + p.toStdString());
            opened.emplace();
        }
        DlgFntRD &d = *opened;
        ASSERT_EQ(d.LstFontData->count(), 1) << p.toStdString();
        EXPECT_EQ(d.LstFontData->item(0)->text(), " Failed Font Data reading");
        EXPECT_FALSE(d.CmdRead->isEnabled());
        if (p.endsWith("big.a")) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, TextFileTooLargeText());
            EXPECT_EQ(boxes()[0].title, "ERROR!");
        } else {
            EXPECT_TRUE(boxes().empty()) << p.toStdString();
        }
    }
    // The start-up loader: a FIFO in place of the registration data file
    // fails its first stage instead of hanging.
    ASSERT_EQ(::mkfifo(AppPath("Vemtarix.Dat").toLocal8Bit().constData(), 0600), 0);
    vxtest::QuietLoaderUi ui;
    vxtest::ScopedTimeScale scale(0.01);
    int stage;
    {
        vxtest::HangWatchdog watchdog("the start-up loader on a FIFO");
        stage = RunStartupLoader(ui);
    }
    EXPECT_EQ(stage, 11);
    EXPECT_EQ(DlgParam, "ERR");
}

TEST_F(Readers, AHugeFontSourceIsListedInStepsUpToTheLimit) {
    QByteArray text = "; a long font source\r\n";
    text.reserve(kFontListLines * 12 + 200000);
    for (int i = 0; i < kFontListLines + 9999; ++i) text += "HD 414243\r\n";
    WriteFile(path("long.a"), text);
    FirstCode = 0x20;
    LastCode = 0x7F;
    DlgParam = path("long.a");
    bool pumped = false;
    QTimer::singleShot(0, [&] { pumped = true; });
    DlgFntRD d;
    EXPECT_TRUE(pumped) << "events ran while the file was listed";
    EXPECT_EQ(d.LstFontData->count(), kFontListLines);
    EXPECT_EQ(d.LstFontData->item(kFontListLines - 1)->text(), " HD 414243");
    EXPECT_TRUE(d.CmdRead->isEnabled());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "The file has more than 100000 lines; only the first 100000 lines are shown and can be read.");
    EXPECT_FALSE(win->PrBar->isVisible());

    // A file of exactly the limit is listed whole without a word.
    boxes().clear();
    text.truncate(text.indexOf("\r\n") + 2 + (kFontListLines - 1) * 11);
    WriteFile(path("long.a"), text);
    DlgFntRD whole;
    EXPECT_EQ(whole.LstFontData->count(), kFontListLines);
    EXPECT_TRUE(boxes().empty());
}

// Run by the test below in a child process, under strace, which kills the
// child at the rename that ends the save: the program's own writer leaves
// its temporary exactly as a save killed at that moment does.
TEST(KilledSave, DISABLED_Helper) {
    const QString target = qEnvironmentVariable("VX_KILLED_SAVE");
    if (target.isEmpty()) GTEST_SKIP() << "only run as the child of StartUpRemovesTheTemporariesOfKilledSaves";
    WriteTextFile(target, {"new"});
}

// The temporary a save of target killed before its rename leaves; empty
// when strace could not run the save.
QString KilledSave(const QString &target) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VX_KILLED_SAVE", target);
    p.setProcessEnvironment(env);
    p.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                       "inject=rename,renameat,renameat2:signal=KILL", QCoreApplication::applicationFilePath(),
                       "--gtest_also_run_disabled_tests", "--gtest_filter=KilledSave.DISABLED_Helper"});
    if (!p.waitForFinished(vxtest::kHangSeconds * 1000)) ADD_FAILURE() << "hang: the killed save did not end";
    for (const QString &n : FilesIn(QFileInfo(target).absolutePath()))
        if (n.startsWith(QFileInfo(target).fileName() + ".")) return n;
    return {};
}

TEST_F(Readers, StartUpRemovesTheTemporariesOfKilledSaves) {
    // The rename replaces an existing file: Qt links its unnamed temporary
    // under a temporary name first, then renames that over the file.
    WriteFile(AppPath("Vemtarix.ini"), "old");
    WriteFile(AppPath("Vemtarix.Dat"), "");
    const QString ini = KilledSave(AppPath("Vemtarix.ini"));
    if (ini.isEmpty()) GTEST_SKIP() << "strace cannot run and kill a save here (not installed, or ptrace not allowed)";
    const QString dat = KilledSave(AppPath("Vemtarix.Dat"));
    ASSERT_FALSE(dat.isEmpty());
    EXPECT_EQ(ReadFile(AppPath("Vemtarix.ini")), "old");
    // What is not the program's own stays.
    const QStringList others = {"Vemtarix.ini.bak", "Vemtarix.ini.abcdefg", "vemtarix.ini.abcdef", "other.a.AbC123",
                                "Vemtarix.Dat.ab-def", "Vemtarix.hex.Abc123"};
    for (const QString &n : others) WriteFile(path(n), "keep");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vemtarix.Dat.Folder"));
    win = std::make_unique<Main>();
    win->Startup("");
    const QStringList now = FilesIn(dir.path());
    EXPECT_FALSE(now.contains(ini)) << ini.toStdString();
    EXPECT_FALSE(now.contains(dat)) << dat.toStdString();
    for (const QString &n : others) EXPECT_TRUE(now.contains(n)) << n.toStdString();
    EXPECT_TRUE(QFileInfo(path("Vemtarix.Dat.Folder")).isDir());
}

}  // namespace
