// The start-up road, the SYSTEM ERROR state, New, exit and the small windows
// of the shell.
#include "Refusals.h"
#include "TestSupport.h"
#include "core/IgnoredSets.h"

#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "core/Handlers.h"
#include "core/Settings.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace vx;
using vxtest::CrLf;
using vxtest::WriteFile;

namespace {

// A smallest registration data file with one model, one code page, one international character and
// one ROM data set, each line ended by CR LF; it is the file every test below starts from, and
// with it the start-up ends without the SYSTEM ERROR state.
const QByteArray kDat = CrLf({"Glyphcrafts   ROM/Model Data   Dec.15.2026  10:00", "", "[Model]", "TTM-T20", "",
                              "[Code Page]", "01207FPC437", "", "[International Character]", "01USA", "",
                              "[ROM Data]", "Version=TM-T20;V1.00", "01000100", "92003F", ""});

// Counts the pixels inside r that are mostly opaque and strongly red. The loops also stop at the
// image's edges, so a rectangle reaching past the grab, such as the 545 by 70 area of the error
// test, counts only what lies inside the image.
int RedPixels(const QImage &img, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Red must be above 200 while green and blue both stay below 60, so black or grey
            // captions drawn on the surface add nothing to the count.
            if (c.alpha() > 128 && c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n;
        }
    return n;
}

// start() builds a new Main and runs its Startup with the given argument string. Assigning to the
// unique_ptr destroys the window of an earlier start, so one test can start several times over
// different files.
class StartupTest : public vxtest::MainFixture {
protected:
    void start(const QString &args) {
        win = std::make_unique<Main>();
        win->Startup(args);
    }
};

// Only the exact arguments "-E" and "-e" turn extended mode on; a trailing space or word turns it
// off. Extended mode shows the Tool menu, the second copy item and the third paste item, while the
// first copy item is shown in every case.
TEST_F(StartupTest, ExtendedModeOnlyForDashE) {
    WriteFile(path("Vemtarix.Dat"), kDat);
    const struct { const char *args; bool on; } cases[] = {
        {"-E", true}, {"-e", true}, {"-E x", false}, {"-E ", false}, {"", false}, {"-X", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        start(QString::fromLatin1(c.args));
        EXPECT_EQ(win->ExtendedMode(), c.on);
        EXPECT_EQ(win->MnuTool->menuAction()->isVisible(), c.on);
        EXPECT_EQ(win->MnuEditCopy[1]->isVisible(), c.on);
        EXPECT_EQ(win->MnuEditPaste[2]->isVisible(), c.on);
        EXPECT_TRUE(win->MnuEditCopy[0]->isVisible());
    }
}

// No settings file is written here, so the status panel shows the defaults. Nothing is open, so
// Save and Send are disabled while Open and the Set menu are enabled.
TEST_F(StartupTest, SuccessLeavesNothingOpenStateWithInterfaceStatus) {
    WriteFile(path("Vemtarix.Dat"), kDat);
    start("");
    EXPECT_FALSE(win->SystemError());
    EXPECT_EQ(DlgParam, "");
    EXPECT_FALSE(Starting);
    EXPECT_TRUE(InitLoaded);
    EXPECT_EQ(RomCount, 1);
    EXPECT_EQ(win->StBar->panel1->text(), " Interface=  COM1:  19200bps N81N");
    EXPECT_EQ(win->LblROMFile->text(), "-----");
    EXPECT_EQ(win->LblFontSize->text(), "(xx x yy)");
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->MnuFileSendROMData->isEnabled());
    EXPECT_TRUE(win->MnuFileOpen->isEnabled());
    EXPECT_TRUE(win->MnuSet->menuAction()->isEnabled());
    // The code page caption is the name from the data file followed by its code range in hex.
    EXPECT_EQ(win->MnuSetCodePage[1]->text(), "PC437 (20h-7Fh)");
    EXPECT_EQ(win->MnuFile->menuAction()->text(), "&File");
    EXPECT_TRUE(boxes().empty());
}

// More sets in the data file than can be used: the first 64 are kept, and
// the user is told once, after the splash window, how many were left out
// and that a save keeps only the 64; one left out is worded for one.
TEST_F(StartupTest, SetsPastTheSixtyFourthAreReportedOnce) {
    // A null text means no box is expected; a file of exactly 64 sets is not reported.
    const struct {
        int total;
        const char *text;
    } cases[] = {
        {64, nullptr},
        {65, "Vemtarix.Dat holds 65 ROM data sets, but only 64 can be used. The first 64 were read; the other one "
             "was ignored.\r\n\r\nA save of the registration data keeps only the first 64 sets: the other one is "
             "then gone from the file."},
        {66, "Vemtarix.Dat holds 66 ROM data sets, but only 64 can be used. The first 64 were read; the other 2 were "
             "ignored.\r\n\r\nA save of the registration data keeps only the first 64 sets: the other 2 are then "
             "gone from the file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        QByteArray dat = kDat;
        // kDat already holds set 1, so adding sets 2 to total gives total sets; for 66 that leaves
        // V65 and V66 past the 64th.
        for (int s = 2; s <= c.total; ++s) dat += "Version=TM-T20;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
        WriteFile(path("Vemtarix.Dat"), dat);
        // Each start may add one box, so the list is emptied to check the count for this case
        // alone.
        boxes().clear();
        start("");
        ASSERT_FALSE(win->SystemError());
        EXPECT_EQ(RomCount, 64);
        if (!c.text) {
            EXPECT_TRUE(boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "ROM Data");
        EXPECT_EQ(boxes()[0].text, c.text);
        // The report uses the Information icon, not a warning.
        EXPECT_EQ(boxes()[0].icon, platform::Icon::Information);
    }
}

// A recent-file entry of a set past the 64th: its item says that the set
// was ignored, not that the entry is broken, and the entry stays; an entry
// of a set the file does not hold at all is still broken.
TEST_F(StartupTest, ARecentFileOfAnIgnoredSetSaysSo) {
    // Sets 1 to 66 in all: V65 and V66 are the two that are left out.
    QByteArray dat = kDat;
    for (int s = 2; s <= 66; ++s) dat += "Version=TM-T20;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
    WriteFile(path("Vemtarix.Dat"), dat);
    // The first entry writes set 65 in lower case and is still known as an ignored set, so the
    // match ignores case; the box then quotes it as the settings file holds it. The second names
    // V67, which the data file does not hold.
    WriteFile(path("Vemtarix.ini"), CrLf({"Glyphcrafts    Initial set", "[Career]", "File=tm-t20;v65;/tmp/a.hex",
                                          "File=TM-T20;V67;/tmp/b.hex"}));
    start("");
    ASSERT_FALSE(win->SystemError());
    ASSERT_EQ(CareerCount, 2);
    boxes().clear();
    win->MnuFileCareer[0]->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The ROM data set \"tm-t20;v65\" of the selected career data was ignored: "
                               "Vemtarix.Dat holds more than 64 ROM data sets, and only the first 64 were read.");
    EXPECT_EQ(boxes()[0].title, "ERROR!");
    EXPECT_EQ(boxes()[0].icon, platform::Icon::Information);
    // Nothing was opened: the file name stays empty after the refusal.
    EXPECT_TRUE(RomFileName.isEmpty());
    win->MnuFileCareer[1]->trigger();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "The selected career data is broken.");
    // Neither a refused entry nor a broken one is taken out of the recent-file list.
    EXPECT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[0].name, "tm-t20;v65");
}

// The ignored set's name is shown as the file holds it: a "%1" or "%2" in
// it is no place for the count, and the count stands at both its places.
TEST_F(StartupTest, AnIgnoredSetsNameIsShownAsWritten) {
    // Each name carries percent markers of the kind QString::arg would replace; the expected text
    // holds every one of them unchanged.
    for (const char *name : {"TESTER;%1", "TESTER;%2", "%1;%2 %3", "A%;100%%", "T;%L1 %01 %99"}) {
        SCOPED_TRACE(name);
        QByteArray dat = kDat;
        // Sets 2 to 64 plus the named one make 65, so the named set is exactly the one left out.
        for (int s = 2; s <= 64; ++s) dat += "Version=TM-T20;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
        dat += "Version=" + QByteArray(name) + "\r\n92003F\r\n\r\n";
        WriteFile(path("Vemtarix.Dat"), dat);
        WriteFile(path("Vemtarix.ini"),
                  CrLf({"Glyphcrafts    Initial set", "[Career]"}) + "File=" + name + ";/tmp/a.hex\r\n");
        start("");
        ASSERT_FALSE(win->SystemError());
        ASSERT_EQ(CareerCount, 1);
        ASSERT_EQ(Career[0].name, QString::fromLatin1(name));
        boxes().clear();
        win->MnuFileCareer[0]->trigger();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "The ROM data set \"" + QString::fromLatin1(name) +
                                       "\" of the selected career data was ignored: Vemtarix.Dat holds more than 64 "
                                       "ROM data sets, and only the first 64 were read.");
    }
}

// A registration save writes the 64 sets read and no more: from then on the
// recent-file entry of a set past them names a set that is simply not
// registered. A save that failed left the file, and the message, as they were.
TEST_F(StartupTest, AfterASaveARecentFileOfAnIgnoredSetIsNoLongerSaidToBeIgnored) {
    QByteArray dat = kDat;
    for (int s = 2; s <= 66; ++s) dat += "Version=TM-T20;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
    WriteFile(path("Vemtarix.Dat"), dat);
    WriteFile(path("Vemtarix.ini"), CrLf({"Glyphcrafts    Initial set", "[Career]", "File=TM-T20;V65;/tmp/a.hex"}));
    start("");
    ASSERT_FALSE(win->SystemError());
    ASSERT_EQ(CareerCount, 1);
    const QString ignored = "The ROM data set \"TM-T20;V65\" of the selected career data was ignored: Vemtarix.Dat "
                            "holds more than 64 ROM data sets, and only the first 64 were read.";
    boxes().clear();

    // A folder that does not exist makes the save fail; the ignored count must then still be 2 and
    // the entry still reported as ignored.
    AppDir = path("no-such-folder");
    EXPECT_FALSE(SaveRegistrationData());
    AppDir = dir.path();
    win->MnuFileCareer[0]->trigger();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Failed to saving the data in the file.\r\n\r\nThe folder does not exist.");
    EXPECT_EQ(boxes()[1].text, ignored);
    EXPECT_EQ(vxtest::IgnoredSetsReported(), 2);

    // With AppDir restored the save goes through: it writes 64 sets and clears the ignored count,
    // so the entry of V65 now names an unregistered set.
    ASSERT_TRUE(SaveRegistrationData());
    // One "Version=" per written set: 64, not 66.
    EXPECT_EQ(vxtest::ReadFile(path("Vemtarix.Dat")).count("Version="), 64);
    EXPECT_EQ(vxtest::IgnoredSetsReported(), 0);
    win->MnuFileCareer[0]->trigger();
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[2].text, "The selected career data is broken.");
    EXPECT_EQ(boxes()[2].title, "ERROR!");
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_EQ(CareerCount, 1);
}

// On a normal start no red text is drawn anywhere on the surface; the red SYSTEM ERROR line
// belongs to the error state only.
TEST_F(StartupTest, NormalStartPrintsNothingOnTheSurface) {
    WriteFile(path("Vemtarix.Dat"), kDat);
    start("");
    ASSERT_FALSE(win->SystemError());
    EXPECT_EQ(RedPixels(win->Surface->grab().toImage(), win->Surface->rect()), 0);
}

// Language=JPN switches the captions to Japanese, and Parity=Even shows as E in the status panel's
// N81N slot.
TEST_F(StartupTest, JapaneseCaptionsOnlyAfterASuccessfulLoad) {
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Set]", "Language=JPN", "Parity=Even"});
    WriteFile(path("Vemtarix.ini"), ini);
    WriteFile(path("Vemtarix.Dat"), kDat);
    start("");
    EXPECT_EQ(win->MnuFile->menuAction()->text(), QString::fromUtf8("ファイル(&F)"));
    EXPECT_EQ(win->MnuFileExit->text(), QString::fromUtf8("終了(&X)"));
    EXPECT_EQ(win->MnuSetCodePage[1]->text(), "PC437 (20h-7Fh)");  // code page items keep their names
    EXPECT_EQ(win->StBar->panel1->text(), " Interface=  COM1:  19200bps E81N");

    // Without the data file the next start fails, and the captions stay English even though the
    // settings still ask for Japanese.
    QFile::remove(path("Vemtarix.Dat"));
    start("");
    EXPECT_TRUE(win->SystemError());
    EXPECT_EQ(win->MnuFile->menuAction()->text(), "&File");
}

// The data file holds a header line only, which the loader refuses with code 13.
TEST_F(StartupTest, SystemErrorStateAndNoSettingsWrittenAtExit) {
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Set]", "Baud=9600", "[Career]",
                                 "File=TM-T20;V1.00;/tmp/x.hex"});
    WriteFile(path("Vemtarix.ini"), ini);
    WriteFile(path("Vemtarix.Dat"), "Glyphcrafts\r\n");  // fails with code 13
    start("");
    ASSERT_TRUE(win->SystemError());
    for (QLabel *l : {win->LblROMFile, win->LblModelName, win->LblROMVersion, win->LblCodePage, win->LblFontType,
                      win->LblFontSize})
        EXPECT_TRUE(l->isHidden());
    for (QMenu *m : {win->MnuSet, win->MnuEdit, win->MnuTool, win->MnuView})
        EXPECT_FALSE(m->menuAction()->isEnabled());
    EXPECT_FALSE(win->MnuFileNew->isEnabled());
    EXPECT_FALSE(win->MnuFileOpen->isEnabled());
    EXPECT_FALSE(win->MnuFileTestPrint->isEnabled());
    EXPECT_TRUE(win->MnuFileExit->isEnabled());
    EXPECT_TRUE(win->MnuHelp->menuAction()->isEnabled());
    // The settings file holds one recent-file entry, yet none is loaded in the error state.
    EXPECT_EQ(CareerCount, 0);
    EXPECT_FALSE(win->MnuFileCareer[0]->isVisible());
    // "     SYSTEM ERROR!" in red on the window's own surface, top left.
    EXPECT_GT(RedPixels(win->Surface->grab().toImage(), QRect(0, 0, 545, 70)), 200);
    // The interface status replaces "Please check the environment.".
    EXPECT_EQ(win->StBar->panel1->text(), " Interface=  COM1:  9600bps N81N");
    win->close();
    // Compared byte for byte: closing in the error state does not write the settings file.
    EXPECT_EQ(vxtest::ReadFile(path("Vemtarix.ini")), ini);
}

// An empty settings file stops the loader with code 2, as in the loader tests.
TEST_F(StartupTest, SplashShowsTheErrorCodeInRed) {
    WriteFile(path("Vemtarix.ini"), "");
    WriteFile(path("Vemtarix.Dat"), kDat);
    QString shown;
    QColor colour;
    // The modal driver stands in for running the dialog modally; the lambda reads the splash text
    // after the timer's ticks have run.
    platform::SetModalDriver([&](QDialog *d) {
        auto *t = static_cast<DlgTitle *>(d);
        // Run the three ticks of the splash timer as the window would.
        for (int i = 0; i < 3; ++i) t->TmrTitleTimer();
        shown = t->LblMessage->text();
        colour = t->LblMessage->palette().color(QPalette::WindowText);
    });
    start("");
    EXPECT_EQ(shown, "SYSTEM ERROR!!   CODE=2");
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_TRUE(win->SystemError());
}

// A settings file that stands but cannot be read whole stops the start-up
// with code 3, and the SYSTEM ERROR state leaves it as it is at exit: every
// read failing as on a failing disk, a file the user may not read, and a
// FIFO, a folder or a device under its name. With no file at all the
// start-up goes on with the defaults.
ssize_t FailingRead(int, void *, size_t) {
    errno = EIO;
    return -1;
}

TEST_F(StartupTest, ASettingsFileThatCannotBeReadStopsTheStartUpAndStaysAsItIs) {
    // Resets the read call when the test leaves by any path, an early ASSERT included, so later
    // tests read files normally.
    struct Restore {
        ~Restore() { SetFileReadCall(nullptr); }
    } restore;
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Set]", "Baud=9,600", "[Career]",
                                 "File=TM-T20;V1.00;/tmp/x.hex"});
    // The ways the settings name can be taken: by nothing, or by something that stands but cannot
    // be read whole.
    enum Kind { Missing, FailingReads, WriteOnlyToOthers, Fifo, Folder, Device };
    const struct {
        const char *name;
        Kind kind;
    } cases[] = {
        {"no file", Missing},
        {"every read fails", FailingReads},
        {"mode 0200, another user", WriteOnlyToOthers},
        {"a FIFO", Fifo},
        {"a folder", Folder},
        {"a device", Device},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == WriteOnlyToOthers && ::geteuid() != 0) continue;  // only root acts as another user
        // Each case gets its own program folder, so a FIFO, folder or device left by one case
        // cannot meet the next; AppDir points there during the case.
        QTemporaryDir program;
        ASSERT_TRUE(program.isValid());
        AppDir = program.path();
        const QString name = program.filePath("Vemtarix.ini");
        const QByteArray nameBytes = QFile::encodeName(name);
        WriteFile(program.filePath("Vemtarix.Dat"), kDat);
        switch (c.kind) {
        case Missing: break;
        case FailingReads: WriteFile(name, ini); break;
        case WriteOnlyToOthers:
            WriteFile(name, ini);
            ASSERT_EQ(::chmod(nameBytes.constData(), 0200), 0);
            // The folder is opened to others so the unprivileged user can reach the file, while
            // the file itself stays write-only.
            ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0755), 0);
            break;
        case Fifo: ASSERT_TRUE(vxtest::MakePipe(name)); break;
        case Folder: ASSERT_TRUE(QDir(program.path()).mkdir("Vemtarix.ini")); break;
        case Device:
            // The null device under the name: made where the process may
            // make devices, else a symlink to it.
            if (::mknod(nameBytes.constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
                ASSERT_EQ(::symlink("/dev/null", nameBytes.constData()), 0);
            break;
        }
        struct stat before {};
        // Mode and inode are kept to show after exit that the same thing still stands under the
        // name.
        if (c.kind != Missing) ASSERT_EQ(::stat(nameBytes.constData(), &before), 0);

        QString shown;
        platform::SetModalDriver([&](QDialog *d) {
            auto *t = static_cast<DlgTitle *>(d);
            for (int i = 0; i < 3; ++i) t->TmrTitleTimer();
            shown = t->LblMessage->text();
        });
        // Installed only now, so the files written above were made with the normal calls.
        if (c.kind == FailingReads) SetFileReadCall(&FailingRead);
        {
            // Opening a FIFO for reading blocks until a writer comes, so the start-up runs under a
            // watchdog labelled with the case.
            vxtest::HangWatchdog watchdog(std::string("the start-up over ") + c.name);
            // The lowered rights last only through the start-up; root is back for the chmod and
            // stat checks that follow.
            std::optional<vxtest::Unprivileged> as;
            if (c.kind == WriteOnlyToOthers) {
                as.emplace();
                ASSERT_TRUE(as->ok()) << "root could not act as an unprivileged user";
            }
            start("");
        }
        // Reset before the checks, so the stat and the read-back below go through.
        SetFileReadCall(nullptr);
        // With no file the start-up goes on with the defaults, and the settings file is made at
        // close.
        if (c.kind == Missing) {
            EXPECT_EQ(shown.toStdString(), "End of Initialization ...");
            EXPECT_FALSE(win->SystemError());
            win->close();
            EXPECT_TRUE(QFile::exists(name)) << "the settings file is written at exit";
            continue;
        }
        EXPECT_EQ(shown.toStdString(), "SYSTEM ERROR!!   CODE=3");
        EXPECT_TRUE(win->SystemError());
        // Baud100 holds the rate in hundreds: the default 192 is the 19200 bps of a normal start,
        // while the file's "9,600" would have given 96.
        EXPECT_EQ(Baud100, 192) << "nothing of the file was taken";
        win->close();
        struct stat after {};
        ASSERT_EQ(::stat(nameBytes.constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino) << "nothing was put in its place";
        // Only a regular file has content to compare; it is made readable first, since the
        // write-only case has mode 0200.
        if (S_ISREG(after.st_mode)) {
            ASSERT_EQ(::chmod(nameBytes.constData(), 0600), 0);
            EXPECT_EQ(vxtest::ReadFile(name), ini);
        }
        // Just the two files are in the folder: nothing, hidden or not, was written beside them.
        QDir dirOf(program.path());
        EXPECT_EQ(dirOf.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"Vemtarix.Dat", "Vemtarix.ini"}));
    }
    // The program folder is removed at the end of each pass, so AppDir goes back to the fixture's
    // folder.
    AppDir = dir.path();
}

// With edits pending, exit asks first. No keeps the program running and writes no settings; Yes
// exits and writes them.
TEST_F(StartupTest, ExitAsksAboutEditsAndWritesSettings) {
    WriteFile(path("Vemtarix.Dat"), kDat);
    start("");
    RomEdited = true;
    platform::msgBoxScript().answers = {platform::Answer::No};
    EXPECT_FALSE(UnloadMain());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The fonts is edited. Exiting this software?");
    EXPECT_EQ(boxes()[0].title, "Exit");
    EXPECT_EQ(boxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(RomEdited);
    EXPECT_FALSE(QFile::exists(path("Vemtarix.ini")));
    platform::msgBoxScript().answers = {platform::Answer::Yes};
    Baud100 = 48;
    EXPECT_TRUE(UnloadMain());
    // Baud100 of 48 is written in full as Baud=4800.
    EXPECT_TRUE(vxtest::ReadFile(path("Vemtarix.ini")).contains("\r\n[Set]\r\nBaud=4800\r\n\r\n[Career]\r\n"));
}

// FileNew asks only when the ROM page is edited or a file is open. DlgFlag is set when the user
// declines, and stays clear when nothing is asked or the reset goes through.
TEST_F(StartupTest, NewAsksOnlyWithEditsOrAnOpenFile) {
    // Nothing open, no edits: no question.
    FileNew();
    EXPECT_FALSE(DlgFlag);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(win->StBar->panel1->text(), " Initialization ...");

    // Edits without a file: the edit question; No changes nothing.
    RomPage.setByte({0, 1, 2}, 0x5A);
    RomEdited = true;
    win->LblModelName->setText("TM-T20");
    win->MnuFileSave->setEnabled(true);
    platform::msgBoxScript().answers = {platform::Answer::No};
    FileNew();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is edited. Clear the data?");
    EXPECT_EQ(boxes()[0].title, "New");
    EXPECT_TRUE(DlgFlag);
    // After No, the byte, the label and the Save item are all as they were.
    EXPECT_EQ(RomPage.byteAt({0, 1, 2}), 0x5A);
    EXPECT_EQ(win->LblModelName->text(), "TM-T20");
    EXPECT_TRUE(win->MnuFileSave->isEnabled());

    // An open file without edits: the open question; Yes resets.
    RomEdited = false;
    RomFileName = "/tmp/a.hex";
    platform::msgBoxScript().answers = {platform::Answer::Yes};
    FileNew();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "ROM data is opened. Clear the data?");
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(RomFileName, "");
    // Yes clears the page: the changed byte and the whole text of the last page are zeros again.
    EXPECT_EQ(RomPage.byteAt({0, 1, 2}), 0);
    EXPECT_EQ(RomPage.pageText(31, 255), std::string(512, '0'));
    EXPECT_EQ(RomSizeCode, 3);
    EXPECT_EQ(win->LblModelName->text(), "-----");
    EXPECT_FALSE(win->MnuFileSave->isEnabled());
    EXPECT_FALSE(win->PicFont->isEnabled());
}

// WaitMs with zero or a negative time returns at once without running the event loop, so the
// zero-delay timer is still pending; a 20 ms wait at real time scale then runs it.
TEST(WaitMs, ZeroAndNegativeReturnWithoutRunningEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitMs(0);
    WaitMs(-5);
    EXPECT_FALSE(ran);
    {
        vxtest::ScopedTimeScale realTime(1.0);
        WaitMs(20);
    }
    EXPECT_TRUE(ran);
}

// With DlgParam empty and Starting false, DlgTitle opens as the version box, not the splash. The
// grayed state stands for "as in this run", and the box is hidden while the settings have not been
// loaded.
TEST_F(StartupTest, VersionBoxCheckBox) {
    DlgParam.clear();
    Starting = false;
    const struct { bool jpn, loaded; Qt::CheckState state; bool visible; } cases[] = {
        {true, true, Qt::PartiallyChecked, true},
        {false, true, Qt::Unchecked, true},
        {true, false, Qt::PartiallyChecked, false},
    };
    for (const auto &c : cases) {
        LangJpn = c.jpn;
        InitLoaded = c.loaded;
        DlgTitle box;
        EXPECT_FALSE(box.splashMode());
        EXPECT_EQ(box.ChkJapanese->checkState(), c.state);
        EXPECT_EQ(!box.ChkJapanese->isHidden(), c.visible);
        EXPECT_EQ(box.LblVersion->text(), "Version 1.00");
        EXPECT_EQ(box.LblRevision->text(), "Rev.3");
        // Closing untouched keeps the language of this run for the next start.
        box.CmdCloseClick();
        EXPECT_EQ(LangJpnSaved, c.jpn);
    }
    // Unticked and then closed: English is kept for the next start.
    LangJpn = true;
    DlgTitle box;
    box.ChkJapanese->setCheckState(Qt::Unchecked);
    box.CmdCloseClick();
    EXPECT_FALSE(LangJpnSaved);
    // Clicks: grayed -> ticked -> unticked -> ticked; never back to grayed.
    InitLoaded = true;
    DlgTitle clicked;
    const Qt::CheckState after[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (Qt::CheckState want : after) {
        clicked.ChkJapanese->click();
        EXPECT_EQ(clicked.ChkJapanese->checkState(), want);
    }
    // The fourth click unticks again, so closing saves English.
    clicked.ChkJapanese->click();
    clicked.CmdCloseClick();
    EXPECT_FALSE(LangJpnSaved);
    // The major number is written as one hex digit, 10 as A, and the minor as two digits: (1, 5)
    // gives 1.05, (10, 12) gives A.12.
    EXPECT_EQ(VersionText(1, 5), "Version 1.05");
    EXPECT_EQ(VersionText(10, 12), "Version A.12");
}

// The box is centred on the available screen within two pixels, even though its parent stands at
// the top left corner.
TEST_F(StartupTest, VersionBoxStandsInTheMiddleOfTheScreen) {
    DlgParam.clear();
    Starting = false;
    win->move(0, 0);
    win->show();
    DlgTitle box(win.get());
    box.show();
    const QPoint mid = box.screen()->availableGeometry().center();
    EXPECT_LE((box.frameGeometry().center() - mid).manhattanLength(), 2);
    box.CmdCloseClick();
}

TEST_F(StartupTest, VersionBoxCreditsCycle) {
    DlgParam.clear();
    Starting = false;
    DlgTitle box;
    QStringList seen;
    for (int i = 0; i < 53; ++i) {
        box.TmrTitle2Timer();
        seen << box.LblMessage->text();
    }
    EXPECT_EQ(seen[40], "Programmed    Apr.27.2002");
    EXPECT_EQ(seen[45], "Programmed    Apr.27.2002");
    EXPECT_NE(seen[46], seen[45]);
    // removeDuplicates returns how many entries it dropped: 47 of 53, so the cycle shows six
    // different texts, each held over several ticks; ticks 40 to 45 hold the programmed line and
    // tick 46 moves on.
    EXPECT_EQ(box.TickCount, 0);  // 0..52, then again from 0
    EXPECT_EQ(seen.removeDuplicates(), 53 - 6);
}

// The first eight columns hold the base name and the title starts after them with its blanks kept.
// The nine-character line and the 32-character title are refused while a 31-character one is kept,
// and only the first 20 topics are taken.
TEST_F(StartupTest, HelpTopicLines) {
    const QStringList lines = {"123456789", "Open    Op", QString("Save    ") + QString(31, 'x'),
                               QString("Long    ") + QString(32, 'x'), "Edit      The dot editor"};
    const auto topics = ParseUsageList(lines);
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics[0].baseName, "Open");
    EXPECT_EQ(topics[0].title, "Op");
    EXPECT_EQ(topics[1].title.size(), 31);
    EXPECT_EQ(topics[2].baseName, "Edit");
    EXPECT_EQ(topics[2].title, "  The dot editor");
    QStringList many;
    for (int i = 0; i < 25; ++i) many << QStringLiteral("T%1      Topic %1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(ParseUsageList(many).size(), 20);
}

TEST_F(StartupTest, HelpViewerTexts) {
    WriteFile(path("ReadMe.txt"), "Glyphcrafts read me\r\nLine one\r\n\r\nLine three\r\n");
    WriteFile(path("Usage/Usage.Lst"), "GLYPHCRAFTS list\r\nEdit    The dot editor\r\nGone    Missing file\r\n");
    WriteFile(path("Usage/Edit.Dat"), "Glyphcrafts\r\n");
    LangJpn = false;
    DlgUsage dlg;
    // The list holds ReadMe first and then the two topics, the header line of Usage.Lst being
    // dropped.
    EXPECT_EQ(dlg.CboUsageList->count(), 3);
    EXPECT_TRUE(dlg.CboUsageList->isEnabled());
    // The ReadMe header line is dropped and every other line, the empty one too, is indented by
    // two spaces.
    EXPECT_EQ(dlg.TxtUsage->toPlainText(), "  Line one\n  \n  Line three\n");
    dlg.CboUsageListClick(1);
    EXPECT_EQ(dlg.TxtUsage->toPlainText(), "");  // header only: an empty text
    // Gone.Dat does not exist, so the viewer shows its no-data line.
    dlg.CboUsageListClick(2);
    EXPECT_EQ(dlg.TxtUsage->toPlainText(), "\n   *****  No Usage Data  *****");

    // Close is the cancel button only: Enter in the list keeps the window,
    // Esc closes it.
    dlg.show();
    ASSERT_TRUE(vxtest::WaitActive(&dlg));
    dlg.CboUsageList->setFocus();
    EXPECT_EQ(vxtest::PressKey(Qt::Key_Return), dlg.CboUsageList);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), dlg.CboUsageList);
    EXPECT_FALSE(dlg.isVisible());
    dlg.show();
    ASSERT_TRUE(vxtest::WaitActive(&dlg));
    dlg.CmdClose->setFocus();
    EXPECT_EQ(vxtest::PressKey(Qt::Key_Return), dlg.CmdClose);  // Enter on the focused button
    EXPECT_FALSE(dlg.isVisible());

    // Japanese with only the English files: only ReadMe, disabled, no text.
    LangJpn = true;
    DlgUsage jp;
    EXPECT_EQ(jp.CboUsageList->count(), 1);
    EXPECT_FALSE(jp.CboUsageList->isEnabled());
    EXPECT_EQ(jp.TxtUsage->toPlainText(), "\n   *****  No Usage Data  *****");
    LangJpn = false;
}

// Each menu handler toggles: a second call of Clock Off brings the clock text back, and a second
// call of Progress Bar clears the style sheet the first one set on the hidden, zeroed bar.
TEST_F(StartupTest, ClockOffTogglesAndProgressBarStyle) {
    MainHandlerTable &h = Handlers;
    h.MnuViewClockOff();
    EXPECT_EQ(win->StBar->panel2->text(), "(-_-)Zzz");
    h.MnuViewClockOff();
    EXPECT_NE(win->StBar->panel2->text(), "(-_-)Zzz");
    h.MnuViewProgressBar();
    EXPECT_TRUE(win->PrBar->isHidden());
    EXPECT_EQ(win->PrBar->value(), 0);
    EXPECT_FALSE(win->PrBar->styleSheet().isEmpty());
    h.MnuViewProgressBar();
    EXPECT_TRUE(win->PrBar->styleSheet().isEmpty());
}

}  // namespace
