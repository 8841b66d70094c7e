// Whole-image saves: the S-record and raw files against expected files and
// against srec_cat and objcopy; Save as through its dialog.
#include "TestSupport.h"

#include "core/DlgSave.h"
#include "core/FileCont.h"
#include "core/FontSource.h"
#include "core/MainFile.h"
#include "core/Handlers.h"
#include "core/InfoLabels.h"
#include "core/Glyph.h"
#include "core/RomWriters.h"
#include "Refusals.h"
#include "SmallRomSet.h"

#include <QProcess>
#include <optional>
#include <sys/stat.h>

using namespace vx;

namespace {

// Runs a tool; returns its exit code (-1 when it could not run).
int RunTool(const QString &prog, const QStringList &args, QByteArray *err = nullptr) {
    QProcess p;
    p.start(prog, args);
    if (!p.waitForFinished(vxtest::kHangSeconds * 1000)) return -1;
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A sparse test image; the same bytes produced the expected files.
void FillTestImage() {
    RomPage.fill('F');
    auto put = [](std::uint32_t a, const char *hex) {
        WriteGlyphHex(RomPage, RomAddress::fromLinear(a), QString::fromLatin1(hex));
    };
    put(0x000000, "00");
    put(0x000010, "000102030405060708090A0B0C0D0E0F");
    std::memcpy(RomPage.digits({0, 1, 0}), "ab", 2);  // lower case as a loaded file may hold it
    put(0x001FF0, "4142FFFFFF");
    put(0x001FFD, "FF7E");
    put(0x006000, "55");
    put(0x007FFF, "AA");
    put(0x00FFF8, "01");
    put(0x010000, "FFFFFF7E");
    put(0x01FFFF, "99");
}

QByteArray ImageBytes(std::uint32_t from, std::uint32_t to) {
    QByteArray b;
    for (std::uint32_t a = from; a <= to; ++a) b += char(RomPage.byteAt(RomAddress::fromLinear(a)));
    return b;
}

class SaveRomTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        FillTestImage();
        CurRom = 1;
        RomCount = 1;
        RomData[1][SetNameRow] = "TM-T1;Ver 1.0";
        ShownRomFile = "DEMO.hex";
        ShowRomLabels(*win);
    }
    // Checks the file with the real tools: checksums, and the image range
    // [0, end] with gaps filled with FFh.
    void CheckWithTools(const QString &file, std::uint32_t end, const QByteArray &expect) {
        QByteArray err;
        EXPECT_EQ(RunTool("srec_cat", {file, "-o", "/dev/null"}, &err), 0) << err.constData();
        const QString bin = path("objcopy.bin");
        ASSERT_EQ(RunTool("objcopy", {"-I", "srec", "-O", "binary", "--gap-fill", "0xFF", "--pad-to",
                                  QString::number(end + 1), file, bin},
                      &err),
                  0)
            << err.constData();
        EXPECT_EQ(vxtest::ReadFile(bin), expect);
    }
};

TEST_F(SaveRomTest, WholeImageMatchesExpectedFiles) {
    struct Case {
        const char *flags, *fixture;
        int lastBank, lastPage;
    };
    const Case cases[] = {
        {"0000", "save_size0.hex", 0, 0x1F},
        {"0030", "save_size3.hex", 0, 0xFF},
        {"0040", "save_size4.hex", 1, 0xFF},
        {"002F", "save_flash2.hex", 0, 0x7F},  // flash: 006000h-007FFFh left out
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        RomData[1][FlagsRow] = c.flags;
        int lb = -1, lp = -1;
        RomSizeRange(DecodeFlagsRow(QString::fromLatin1(c.flags)).sizeDigit, lb, lp);
        EXPECT_EQ(lb, c.lastBank);
        EXPECT_EQ(lp, c.lastPage);
        const QString out = path(c.fixture);
        EXPECT_TRUE(SaveRomHex(0, 0, lb, lp, out));
        EXPECT_EQ(vxtest::ReadFile(out), vxtest::ReadFile(QString(VX_FIXTURES "/") + c.fixture));
        const std::uint32_t end = (std::uint32_t(lb) << 16) | (lp << 8) | 0xFF;
        QByteArray expect = ImageBytes(0, end);
        if (QByteArray(c.flags).endsWith('F')) expect.replace(0x6000, 0x2000, QByteArray(0x2000, '\xFF'));
        CheckWithTools(out, end, expect);
    }
}

TEST_F(SaveRomTest, AllFFImageAndKanjiRange) {
    RomPage.fill('F');
    RomData[1][FlagsRow] = "0030";
    SaveRomHex(0, 0, 0, 0xFF, path("empty.hex"));
    EXPECT_EQ(vxtest::ReadFile(path("empty.hex")),
              vxtest::CrLf({"S00E000044454D4F2020202068657807", "S9030000FC"}));
    // The Kanji area: banks 8 to 31, S2 records, S8 and S9.
    WriteGlyphHex(RomPage, {8, 0, 0}, u"1234");
    WriteGlyphHex(RomPage, {31, 255, 0xFD}, u"0055AA");
    SaveRomHex(8, 0, 31, 255, path("cg.hex"));
    EXPECT_EQ(vxtest::ReadFile(path("cg.hex")),
              vxtest::CrLf({"S00E000044454D4F2020202068657807", "S2060800001234AB", "S2071FFFFD0055AADE",
                            "S804000000FB", "S9030000FC"}));
    EXPECT_EQ(RunTool("srec_cat", {path("cg.hex"), "-o", "/dev/null"}), 0);
}

TEST_F(SaveRomTest, RawImageKeepsEveryPage) {
    RomData[1][FlagsRow] = "002F";
    EXPECT_TRUE(SaveRomBin(0, 0, 0, 0x7F, path("flash.bin")));
    const QByteArray raw = vxtest::ReadFile(path("flash.bin"));
    ASSERT_EQ(raw.size(), 0x8000);
    EXPECT_EQ(raw, ImageBytes(0, 0x7FFF));
    EXPECT_EQ(quint8(raw[0x6000]), 0x55);  // the NV user area is written
    EXPECT_EQ(quint8(raw[0x100]), 0xAB);
    // Two banks of a page range: pages 10h..11h of banks 0 and 1.
    SaveRomBin(0, 0x10, 1, 0x11, path("part.bin"));
    EXPECT_EQ(vxtest::ReadFile(path("part.bin")),
              ImageBytes(0x1000, 0x11FF) + ImageBytes(0x11000, 0x111FF));
    // Non-hexadecimal digits: the leading hexadecimal digit's value, else 0.
    std::memcpy(RomPage.digits({0, 0, 0}), "3GG3", 4);
    const QByteArray b = BuildRomBin(RomPage, 0, 0, 0, 0);
    EXPECT_EQ(quint8(b[0]), 3);
    EXPECT_EQ(quint8(b[1]), 0);
}

TEST_F(SaveRomTest, FailedWriteIsReported) {
    RomData[1][FlagsRow] = "0000";
    EXPECT_FALSE(SaveRomHex(0, 0, 0, 0x1F, path("no/such/dir/x.hex")));
    EXPECT_FALSE(SaveRomBin(0, 0, 0, 0x1F, path("no/such/dir/x.bin")));
}

// ---- the save dialog ------------------------------------------------------

class SaveDialogTest : public SaveRomTest {};

TEST_F(SaveDialogTest, LoadStateAndChoices) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0040";
    CurCodePage = 5;
    {
        DlgSave d;
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(DlgParam, "00");
        EXPECT_TRUE(d.OptKindData[0]->isChecked());
        EXPECT_TRUE(d.ChkExceptCG->isChecked());
        EXPECT_FALSE(d.OptKindData[2]->isEnabled());  // not a 16M flash set
        EXPECT_FALSE(d.OptKindData[3]->isEnabled());  // a code page is shown
        EXPECT_TRUE(d.OptKindData[1]->isEnabled());
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(d.OptDataStyle[i]->isEnabled());
        EXPECT_TRUE(d.OptDataStyle[4]->isEnabled());

        d.OptDataStyleClick(4);
        EXPECT_EQ(DlgParam, "04");
        d.ChkExceptCG->setChecked(false);
        d.ChkExceptCGClick();
        EXPECT_EQ(DlgParam, "94");  // the style stays
        d.OptKindDataClick(0);      // re-choosing All ROM Data without the check
        EXPECT_EQ(DlgParam, "90");
        EXPECT_FALSE(d.OptDataStyle[4]->isEnabled());
        d.ChkExceptCG->setChecked(true);
        d.OptKindDataClick(0);
        d.OptDataStyleClick(4);
        d.OptKindDataClick(1);  // Binary gives way to Motorola
        EXPECT_EQ(DlgParam, "10");
        EXPECT_TRUE(d.OptDataStyle[0]->isChecked());
        EXPECT_FALSE(d.OptDataStyle[4]->isEnabled());
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(d.OptDataStyle[i]->isEnabled());
        d.OptDataStyleClick(2);
        d.OptKindDataClick(1);
        EXPECT_EQ(DlgParam, "12");  // another style stays
        d.CmdSaveClick();
        EXPECT_FALSE(DlgFlag);
    }
    // A 16M flash set in the international view, no ROM file open.
    RomFileName.clear();
    RomData[1][FlagsRow] = "008F";
    CurCodePage = 0;
    DlgSave d;
    EXPECT_FALSE(d.ChkExceptCG->isEnabled());
    EXPECT_TRUE(d.ChkExceptCG->isChecked());
    EXPECT_TRUE(d.OptKindData[2]->isEnabled());
    EXPECT_FALSE(d.OptKindData[1]->isEnabled());
    EXPECT_FALSE(d.OptKindData[0]->isEnabled());
    // The disabled All ROM Data is not left selected.
    EXPECT_TRUE(d.OptKindData[3]->isChecked());
    EXPECT_EQ(DlgParam, "30");
    d.OptKindDataClick(2);
    EXPECT_EQ(DlgParam, "20");
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(d.OptDataStyle[i]->isEnabled());
}

// Drives DlgSave: picks kind and style, then Save (or closes when save is false).
void DriveSave(int kind, int style, bool exceptCG = true, bool save = true) {
    platform::SetModalDriver([=](QDialog *dlg) {
        auto *d = qobject_cast<DlgSave *>(dlg);
        ASSERT_NE(d, nullptr);
        if (!exceptCG) {
            d->ChkExceptCG->setChecked(false);
            d->ChkExceptCGClick();
        }
        d->OptKindDataClick(kind);
        d->OptDataStyleClick(style);
        if (save) d->CmdSaveClick();
        else QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    });
}

TEST_F(SaveDialogTest, SaveAsWholeRomBecomesTheOpenFile) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0000";
    RomEdited = true;
    DriveSave(0, 4);
    platform::fileDialogScript().paths = {path("NEW.bin")};
    Handlers.MnuFileSave();
    ASSERT_EQ(platform::fileDialogScript().requests.size(), 1u);
    const auto &req = platform::fileDialogScript().requests[0];
    EXPECT_EQ(req.title, "Save ROM data");
    EXPECT_EQ(req.filter, "ROM file (*.bin)|*.bin");
    EXPECT_EQ(vxtest::ReadFile(path("NEW.bin")).size(), 8192);
    EXPECT_EQ(RomFileName, path("NEW.bin"));
    EXPECT_EQ(win->LblROMFile->text(), "NEW.bin");
    EXPECT_EQ(Career[0].path, path("NEW.bin"));
    EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
    EXPECT_TRUE(RomEdited);  // saving never clears it
    EXPECT_FALSE(win->PrBar->isVisible());

    // Motorola style: the header carries the new file's name.
    DriveSave(0, 0);
    platform::fileDialogScript().paths = {path("AB.hex")};
    Handlers.MnuFileSave();
    EXPECT_TRUE(vxtest::ReadFile(path("AB.hex")).startsWith("S00E00004142202020202020686578"));
    EXPECT_EQ(win->LblROMFile->text(), "AB.hex");
}

// What names the image in the files saved from it: the S0 header of a later
// save carries the ROM file last read or saved whole, and a font source the
// set's model name and ROM version, each as the window's labels show it;
// after New, "-----".
TEST_F(SaveDialogTest, SavesNameTheImageAsTheWindowShowsIt) {
    vxtest::RegisterSmallSet("PT-310 ; V1.00 ");
    vxtest::WriteFile(path("Font12.hex"), vxtest::SmallRomText());
    CurRom = 1;
    RomFileName = path("Font12.hex");
    ASSERT_TRUE(OpenRomFile());
    ASSERT_EQ(CurCodePage, 1);
    // The S0 line of the Kanji area saved now, and the head of the code page
    // saved as font source.
    const auto kanjiHeader = [&] {
        EXPECT_TRUE(SaveRomHex(8, 0, 31, 255, path("cg.hex")));
        return QString::fromLatin1(vxtest::ReadFile(path("cg.hex")).split('\r').first());
    };
    const auto fontSourceHead = [&] {
        EXPECT_TRUE(SaveCodePageFont(path("cp.a"), 1));
        QString text;
        EXPECT_TRUE(ReadTextFile(path("cp.a"), text));
        return SplitLines(text).value(0);
    };

    EXPECT_EQ(win->LblROMFile->text(), "Font12.hex");
    EXPECT_EQ(win->LblModelName->text(), "PT-310");
    EXPECT_EQ(win->LblROMVersion->text(), "V1.00");
    EXPECT_EQ(kanjiHeader(), MakeS0Header("Font12  hex"));
    EXPECT_EQ(fontSourceHead(), ";  Model:PT-310   Ver:V1.00");

    // Saved whole under another name: later saves carry that name.
    DriveSave(0, 0);
    platform::fileDialogScript().paths = {path("Renamed.hex")};
    Handlers.MnuFileSave();
    ASSERT_TRUE(vxtest::ReadFile(path("Renamed.hex")).startsWith(MakeS0Header("Renamed hex").toLatin1()));
    EXPECT_EQ(win->LblROMFile->text(), "Renamed.hex");
    EXPECT_EQ(kanjiHeader(), MakeS0Header("Renamed hex"));
    EXPECT_EQ(fontSourceHead(), ";  Model:PT-310   Ver:V1.00");

    // New: nothing open, and the saves say so.
    platform::msgBoxScript().answers = {platform::Answer::Yes};
    FileNew();
    ASSERT_FALSE(DlgFlag);
    for (QLabel *l : {win->LblROMFile, win->LblModelName, win->LblROMVersion}) EXPECT_EQ(l->text(), "-----");
    EXPECT_EQ(kanjiHeader(), MakeS0Header("-       hex"));
    EXPECT_EQ(fontSourceHead(), ";  Model:-----   Ver:-----");
}

// An image keeps the case of the file it was read from; Save as writes it
// upper case and drops runs of "ff" as it drops runs of "FF".
TEST_F(SaveDialogTest, LowerCaseFFRunsAreDroppedLikeUpperCaseOnes) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0000";
    RomPage.fill('F');
    std::memcpy(RomPage.digits({0, 0x10, 0}), "ffffff0102030405060708090a0b0c0d", 32);
    std::memcpy(RomPage.digits({0, 0x11, 0}), "ffffffffffffffffffffffffffffffff", 32);
    std::memcpy(RomPage.digits({0, 0x12, 0}), "0a0bffFFff", 10);
    DriveSave(0, 0);
    platform::fileDialogScript().paths = {path("OUT.hex")};
    Handlers.MnuFileSave();
    const QList<QByteArray> lines = vxtest::ReadFile(path("OUT.hex")).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], "S11010030102030405060708090A0B0C0D81\r");
    EXPECT_EQ(lines[2], "S10512000A0BD3\r");
    EXPECT_EQ(lines[3], "S9030000FC\r");
    EXPECT_EQ(RunTool("srec_cat", {path("OUT.hex"), "-o", "/dev/null"}), 0) << "checksums as srec_cat reads them";
}

TEST_F(SaveDialogTest, FailedOrCancelledSaveChangesNothing) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0000";
    DriveSave(0, 0);
    platform::fileDialogScript().paths = {path("missing/dir/X.hex")};
    Handlers.MnuFileSave();
    EXPECT_EQ(win->StBar->panel1->text(), " Failed to save the ROM data. The folder does not exist.");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to save the ROM data.\r\n\r\nThe folder does not exist.");
    EXPECT_EQ(RomFileName, path("DEMO.hex"));
    EXPECT_EQ(win->LblROMFile->text(), "DEMO.hex");
    EXPECT_EQ(CareerCount, 0);

    DriveSave(0, 0, true, false);  // dialog closed without Save
    Handlers.MnuFileSave();
    EXPECT_EQ(win->StBar->panel1->text(), " Save the data");
    DriveSave(0, 0);
    platform::fileDialogScript().paths = {""};  // file dialog cancelled
    Handlers.MnuFileSave();
    EXPECT_EQ(win->StBar->panel1->text(), " Save the data");
    EXPECT_EQ(RomFileName, path("DEMO.hex"));
}

// A save the system refuses says why, in the status bar after the usual
// words and in a box, since the user has to act; what stood at the name
// stands as it was, nothing is left beside it, and the window keeps the open
// file's name. Every kind of Save as, the character ROM's CG area too.
TEST_F(SaveDialogTest, ARefusedSaveSaysWhyInTheStatusBarAndInABox) {
    RomFileName = path("DEMO.hex");
    CurCodePage = 1;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    enum Setup { ReadOnlyFolder, ReadOnlyFile, FullDisk, Pipe, UnderAFile, StickyOthers, SilentWrites, FailedSync };
    constexpr uid_t kOtherUser = 12345;
    const struct {
        const char *name;
        int kind, style;
        const char *flags;
        Setup setup;
        const char *title, *reason;
    } cases[] = {
        {"all ROM data, Motorola style, into a read-only folder", 0, 0, "0000", ReadOnlyFolder, "Save ROM data",
         "The folder cannot be written."},
        {"a code page as font source over a read-only file", 1, 1, "0000", ReadOnlyFile, "Save Font data",
         "The file is read-only."},
        {"all ROM data, binary, on a full disk", 0, 4, "0000", FullDisk, "Save ROM data", "The disk is full."},
        {"the CG area into a read-only folder", 2, 0, "008F", ReadOnlyFolder, "Save ROM data",
         "The folder cannot be written."},
        {"all ROM data, Motorola style, onto a pipe", 0, 0, "0000", Pipe, "Save ROM data",
         "A pipe, a device or a socket has that name."},
        {"all ROM data, binary, onto a pipe", 0, 4, "0000", Pipe, "Save ROM data",
         "A pipe, a device or a socket has that name."},
        {"the international sets as font source onto a pipe", 3, 2, "0000", Pipe, "Save Font data",
         "A pipe, a device or a socket has that name."},
        {"the CG area under a plain file", 2, 0, "008F", UnderAFile, "Save ROM data",
         "A name in the path is that of a file, not a folder."},
        {"a code page over another user's file in a sticky folder", 1, 0, "0000", StickyOthers, "Save Font data",
         "The file belongs to another user; only its owner may replace it."},
        {"all ROM data, Motorola style, by a write that says nothing", 0, 0, "0000", SilentWrites, "Save ROM data",
         "The system gave no reason."},
        {"all ROM data, binary, with a failing sync", 0, 4, "0000", FailedSync, "Save ROM data",
         "The disk could not be written."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setup == StickyOthers && ::geteuid() != 0) continue;  // only root gives a file to another user
        boxes().clear();
        RomData[1][FlagsRow] = c.flags;
        const QString folder = path(QString::number(&c - cases));
        ASSERT_TRUE(QDir().mkpath(folder));
        // What stands where the save goes: the old file, a pipe, or a plain
        // file on the way to the name.
        const QString old = folder + (c.setup == Pipe ? "/PIPE.hex" : c.setup == UnderAFile ? "/plain.txt" : "/OLD.hex");
        const QString file = c.setup == UnderAFile ? old + "/OLD.hex" : old;
        if (c.setup == Pipe) {
            ASSERT_TRUE(vxtest::MakePipe(old));
        } else {
            vxtest::WriteFile(old, "old\r\n");
            ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), c.setup == ReadOnlyFile ? 0444 : 0666), 0);
        }
        if (c.setup == StickyOthers) ASSERT_EQ(::chown(QFile::encodeName(old).constData(), kOtherUser, kOtherUser), 0);
        const mode_t folderMode = c.setup == ReadOnlyFolder ? 0555 : c.setup == StickyOthers ? 01777 : 0777;
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
        DriveSave(c.kind, c.style);
        platform::fileDialogScript().paths = {file};
        {
            vxtest::Unprivileged as;
            ASSERT_TRUE(as.ok()) << "root could not act as an unprivileged user";
            std::optional<vxtest::FullDiskWrites> full;
            if (c.setup == FullDisk) full.emplace();
            WholeFileCalls calls;
            if (c.setup == SilentWrites) calls.write = &vxtest::SilentWrite;
            if (c.setup == FailedSync) calls.sync = &vxtest::FailingSync;
            SetWholeFileCalls(calls);
            Handlers.MnuFileSave();
            SetWholeFileCalls({});
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        EXPECT_EQ(win->StBar->panel1->text(), QString(" Failed to save the ROM data. ") + c.reason);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, QString("Failed to save the ROM data.\r\n\r\n") + c.reason);
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].icon, platform::Icon::Exclamation);
        if (c.setup == Pipe) EXPECT_TRUE(vxtest::IsPipe(old)) << "the pipe is left as it was";
        else EXPECT_EQ(vxtest::ReadFile(old), "old\r\n");
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(old).fileName()});
        EXPECT_EQ(RomFileName, path("DEMO.hex"));
        EXPECT_EQ(win->LblROMFile->text(), "DEMO.hex");
        EXPECT_FALSE(win->PrBar->isVisible());
    }
}

TEST_F(SaveDialogTest, FontSourceFilters) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0000";
    CurCodePage = 1;
    FontType = 2;
    const struct {
        int style;
        const char *filter;
    } cases[] = {
        {0, "ROM file (*.hex)|*.hex"},
        {1, "Source Data (*.a)|*.a|Source Data (*.src)|*.src|Font Data (*.asm)|*.asm|Font Data (*.fnc)|*.fnc|"
            "Font Data (*.cgc)|*.cgc"},
        {3, "Font Data (*.cgh)|*.cgh"},
    };
    for (const auto &c : cases) {
        platform::fileDialogScript().requests.clear();
        DriveSave(1, c.style);
        platform::fileDialogScript().paths = {""};
        Handlers.MnuFileSave();
        ASSERT_EQ(platform::fileDialogScript().requests.size(), 1u);
        EXPECT_EQ(platform::fileDialogScript().requests[0].title, "Save Font data");
        EXPECT_EQ(platform::fileDialogScript().requests[0].filter, c.filter);
    }
}

// The toolkit's own dialog, driven by keys: Save as opens it in the folder of
// the open ROM file with no name filled in, so Enter cannot pick that file.
TEST_F(SaveDialogTest, SaveAsOffersTheFolderOfTheOpenFileWithAnEmptyName) {
    RomFileName = path("DEMO.hex");
    RomData[1][FlagsRow] = "0000";
    vxtest::WriteFile(RomFileName, "S9030000FC\r\n");
    DriveSave(0, 0);
    const vxtest::RealFileDialog seen = vxtest::InspectRealFileDialog([] { Handlers.MnuFileSave(); });
    EXPECT_EQ(seen.folder, dir.path());
    EXPECT_EQ(seen.name, "");
    EXPECT_EQ(seen.nameAfterEnter, "");
    EXPECT_EQ(win->StBar->panel1->text(), " Save the data");  // cancelled: nothing written
    EXPECT_EQ(vxtest::ReadFile(RomFileName), "S9030000FC\r\n");
}

}  // namespace
