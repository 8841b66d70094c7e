// The start-up loader over small settings and registration data files.
#include "TestSupport.h"
#include "core/IgnoredSets.h"

#include "core/RegData.h"
#include "core/Settings.h"

using namespace vx;
using vxtest::CrLf;
using vxtest::WriteFile;

namespace {

struct RecordingUi : LoaderUi {
    QStringList messages;
    int progress = 0;
    void setProgress(int v) override { progress = v; }
    void setMessage(const QString &t) override { messages << t; }
};

// The smallest registration data file the loader accepts, with the given
// lines put into its sections.
QByteArray RegFile(const QByteArray &models, const QByteArray &codePages, const QByteArray &intl,
                   const QByteArray &romData) {
    return "Glyphcrafts   ROM/Model Data   Dec.15.2026  10:00\r\n\r\n[Model]\r\n" + models +
           "\r\n[Code Page]\r\n" + codePages + "\r\n[International Character]\r\n" + intl + "\r\n[ROM Data]\r\n" +
           romData;
}
const QByteArray kModels = "TTM-T20\r\nDDM-U220\r\n";
const QByteArray kCodePages = "01207FPC437 USA\r\n";
const QByteArray kIntl = "01USA\r\n02France\r\n";
const QByteArray kSet = "Version=TM-T20;V1.00\r\n01000100\r\n92003F\r\n\r\n";

class LoaderTest : public vxtest::MainFixture {
protected:
    int run(const QByteArray &dat, const QByteArray *ini = nullptr) {
        WriteFile(path("Vemtarix.Dat"), dat);
        if (ini) WriteFile(path("Vemtarix.ini"), *ini);
        InitGlobalData();
        ClearCareer();
        return RunStartupLoader(ui);
    }
    RecordingUi ui;
};

struct FailCase {
    const char *name;
    QByteArray dat;
    int code;
};

TEST_F(LoaderTest, FailuresGiveTheirCodes) {
    const FailCase cases[] = {
        {"bad header", "Glyphcraft\r\n[Model]\r\n", 12},
        {"empty file", "", 12},
        {"header only", "Glyphcrafts\r\n", 13},
        {"no model section", "Glyphcrafts x\r\nTTM\r\n[Code Page]\r\n", 13},
        {"code page number 75", RegFile(kModels, "75207FName\r\n", kIntl, kSet), 175},
        {"number tested before range", RegFile(kModels, "611F7FName\r\n", kIntl, kSet), 161},
        {"reversed range", RegFile(kModels, "05FF80Name\r\n", kIntl, kSet), 205},
        {"first code below 20h", RegFile(kModels, "051F7FName\r\n", kIntl, kSet), 205},
        {"international 21", RegFile(kModels, kCodePages, "21abc\r\n", kSet), 1021},
        {"no set", RegFile(kModels, kCodePages, kIntl, ""), 16},
        {"flags row of 3", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\n92003\r\n"), 16},
        {"locator of 6", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\n98000100\r\n"), 16},
        {"code page row not a multiple of 6", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\n0100010\r\n"), 16},
        {"version line last", RegFile(kModels, kCodePages, kIntl, "Version=A;V1"), 16},
        {"two version lines", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\nVersion=B;V2\r\n"), 10000},
        {"row number 00", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\n92003F\r\n00abc\r\n"), 10000},
        {"short version line in a set", RegFile(kModels, kCodePages, kIntl, "Version=A;V1\r\n92003F\r\nVersion=x\r\n"), 10000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.dat), c.code);
        EXPECT_EQ(DlgParam, "ERR");
    }
}

TEST_F(LoaderTest, MissingRegistrationFileIsCode11AndEmptySettingsCode2) {
    InitGlobalData();
    EXPECT_EQ(RunStartupLoader(ui), 11);
    const QByteArray empty;
    EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet), &empty), 2);
}

TEST_F(LoaderTest, GoodFileFillsTablesAndCaptions) {
    const QByteArray dat = RegFile("TTM-T20\r\ntlower\r\nD\r\nDDM-U220\r\n",
                                   "01207FPC437 USA\r\n0580FFKana\r\n05abc\r\n06207Fabc\r\n",  // 06: 9 chars, skipped
                                   "01USA\r\n05DK\r\n", "Version=TM-T20;V1.00 \r\n01000100\r\n85free text\r\n\r\n");
    EXPECT_EQ(run(dat), 17);
    EXPECT_EQ(DlgParam, "");
    EXPECT_EQ(ModelCount, 2);
    EXPECT_EQ(Models[1], "TTM-T20");
    EXPECT_EQ(Models[2], "DDM-U220");
    EXPECT_EQ(CodePages[5], "80FFKana");
    EXPECT_EQ(CodePages[6], "");
    EXPECT_EQ(win->MnuSetCodePage[5]->text(), "Kana (80h-FFh)");
    EXPECT_EQ(win->MnuSetCodePage[1]->text(), "PC437 USA (20h-7Fh)");
    EXPECT_EQ(IntlChars[1], "USA");
    EXPECT_EQ(IntlChars[5], "");  // "05DK" has 4 characters: skipped
    EXPECT_EQ(RomCount, 1);
    EXPECT_EQ(RomData[1][0], "TM-T20;V1.00");
    EXPECT_EQ(RomData[1][1], "000100");
    EXPECT_EQ(RomData[1][85], "free text");
    EXPECT_EQ(ui.messages.last(), "End of Initialization ...");
    EXPECT_TRUE(ui.messages.contains("ROM Data =  1"));
    EXPECT_EQ(ui.progress, 100);
}

TEST_F(LoaderTest, LinesOutsideASetAndAnEmptySet) {
    // Row lines and a too-short "Version=" line before the first set are
    // skipped; a set followed only by its empty line holds row 0 alone.
    const QByteArray sets = "01000100\r\nVersion=A\r\n92003F\r\nVersion=Empty;V1\r\n\r\n" + kSet;
    EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, sets)), 17);
    ASSERT_EQ(RomCount, 2);
    EXPECT_EQ(RomData[1][0], "Empty;V1");
    for (int r = 1; r < kRomRows; ++r) EXPECT_TRUE(RomData[1][r].isEmpty()) << r;
    EXPECT_EQ(RomData[2][0], "TM-T20;V1.00");
    EXPECT_EQ(RomData[2][92], "003F");
}

TEST_F(LoaderTest, SectionLinesMatchUpperCasedButUntrimmed) {
    // A lower-case section line is still a section line.
    QByteArray dat = RegFile(kModels, kCodePages, kIntl, kSet);
    dat.replace("[Code Page]", "[code page]");
    EXPECT_EQ(run(dat), 17);
    // With a blank before the bracket it is not, and the model section is
    // never found.
    dat = RegFile(kModels, kCodePages, kIntl, kSet);
    dat.replace("[Model]", " [Model]");
    EXPECT_EQ(run(dat), 13);
}

TEST_F(LoaderTest, LineEndsOfEveryKindAreRead) {
    QByteArray dat = RegFile(kModels, kCodePages, kIntl, kSet);
    for (const char *end : {"\n", "\r"}) {
        QByteArray d = dat;
        d.replace("\r\n", end);
        EXPECT_EQ(run(d), 17) << (end[0] == '\n' ? "LF" : "CR");
        EXPECT_EQ(RomData[1][1], "000100");
    }
}

TEST_F(LoaderTest, SixtyFourSetsAreReadAndTheRestIgnored) {
    QByteArray sets;
    for (int s = 1; s <= 66; ++s) sets += "Version=M;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
    sets += "00bad\r\n";  // after the 64th set everything is ignored
    EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, sets)), 17);
    EXPECT_EQ(RomCount, 64);
    EXPECT_EQ(RomData[64][0], "M;V64");
    EXPECT_EQ(vxtest::IgnoredSetsReported(), 2);
    EXPECT_TRUE(boxes().empty()) << "the loader itself shows nothing";
}

// The sets past the 64th are counted by their header lines, also when the
// rest of the file holds lines the loader would refuse; a file of exactly
// 64 sets leaves none. A header of exactly ten characters ("Version=" and
// two) counts, one of nine does not.
TEST_F(LoaderTest, TheSetsPastTheSixtyFourthAreCounted) {
    for (const int total : {64, 65, 66, 100}) {
        SCOPED_TRACE(total);
        QByteArray sets;
        for (int s = 1; s <= total; ++s) {
            const QByteArray header = s > 64 && s % 2 == 0 ? "Version=" + QByteArray::number(s).right(2)
                                                           : "Version=M;V" + QByteArray::number(s);
            sets += header + "\r\n92003F\r\n\r\n";
            if (s == 70) sets += "Version=\r\nVersion=A\r\n999x\r\n";  // neither a header nor a row the loader would take
        }
        EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, sets)), 17);
        EXPECT_EQ(RomCount, 64);
        EXPECT_EQ(vxtest::IgnoredSetsReported(), total - 64);
    }
}

// Each run counts afresh: a run that stops before it reaches the
// registration data file (none there, a settings file with a bad header)
// counts no ignored set from the run before.
TEST_F(LoaderTest, EachRunCountsTheIgnoredSetsAfresh) {
    QByteArray sets;
    for (int s = 1; s <= 66; ++s) sets += "Version=M;V" + QByteArray::number(s) + "\r\n92003F\r\n\r\n";
    const QByteArray full = RegFile(kModels, kCodePages, kIntl, sets);
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Career]", "File=M;V66;/tmp/a.hex"});
    const QByteArray badIni = CrLf({"Initial set"});
    ASSERT_EQ(run(full, &ini), 17);
    ASSERT_EQ(vxtest::IgnoredSetsReported(), 2);
    ASSERT_TRUE(CareerSetIgnoredAtLoad("m;v66"));
    EXPECT_EQ(run(full, &badIni), 2);
    EXPECT_EQ(vxtest::IgnoredSetsReported(), 0);
    EXPECT_FALSE(CareerSetIgnoredAtLoad("M;V66"));

    ASSERT_EQ(run(full, &ini), 17);
    ASSERT_EQ(vxtest::IgnoredSetsReported(), 2);
    QFile::remove(path("Vemtarix.Dat"));
    InitGlobalData();
    ClearCareer();
    EXPECT_EQ(RunStartupLoader(ui), 11);
    EXPECT_EQ(vxtest::IgnoredSetsReported(), 0);
    EXPECT_FALSE(CareerSetIgnoredAtLoad("M;V66"));
}

// A recent-file entry whose version holds ";", from a data file of an
// earlier release: it is read with the whole set name, kept in the menu and
// written back at exit as it was. One whose path is not absolute is dropped.
TEST_F(LoaderTest, ARecentFileEntryWhoseVersionHoldsTheSeparator) {
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Career]", "File=TESTER;V1;X;/tmp/a;1.hex",
                                 "File=TESTER;V1;X;relative.hex", "File=TM-T20;V1.00;/tmp/b.hex"});
    EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet + "Version=TESTER;V1;X\r\n92003F\r\n\r\n"), &ini), 17);
    ASSERT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[0].name, "TESTER;V1;X");
    EXPECT_EQ(Career[0].path, "/tmp/a;1.hex");
    EXPECT_EQ(Career[1].name, "TM-T20;V1.00");
    EXPECT_EQ(win->MnuFileCareer[0]->text(), "&0) TESTER;V1;X");
    EXPECT_TRUE(win->MnuFileCareer[0]->isVisible());
    ASSERT_TRUE(SaveSettings());
    const QByteArray written = vxtest::ReadFile(path("Vemtarix.ini"));
    EXPECT_TRUE(written.endsWith("[Career]\r\nFile=TESTER;V1;X;/tmp/a;1.hex\r\nFile=TM-T20;V1.00;/tmp/b.hex\r\n"))
        << written.toStdString();
}

// Names from the two files become captions of the main window's menu items
// as written: an "&" in them is no access key; a recent-file item keeps the
// digit of its position as its key.
TEST_F(LoaderTest, NamesInMenuCaptionsShowAnAmpersandAsWritten) {
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set", "[Career]", "File=R&D;V1 & 2;/tmp/a&b.hex"});
    EXPECT_EQ(run(RegFile(kModels, "0580FFKata & Kana\r\n", kIntl, kSet), &ini), 17);
    QAction *cp = win->MnuSetCodePage[5], *recent = win->MnuFileCareer[0];
    EXPECT_EQ(cp->iconText(), "Kata & Kana (80h-FFh)");
    EXPECT_TRUE(QKeySequence::mnemonic(cp->text()).isEmpty());
    ASSERT_EQ(CareerCount, 1);
    EXPECT_EQ(Career[0].name, "R&D;V1 & 2");
    EXPECT_EQ(recent->iconText(), "0) R&D;V1 & 2");
    EXPECT_EQ(QKeySequence::mnemonic(recent->text()), QKeySequence(Qt::ALT | Qt::Key_0));
}

TEST_F(LoaderTest, ThirtyThirdModelIsSkipped) {
    QByteArray models;
    for (int i = 1; i <= 33; ++i) models += "TModel" + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(run(RegFile(models, kCodePages, kIntl, kSet)), 17);
    EXPECT_EQ(ModelCount, 32);
    EXPECT_EQ(Models[32], "TModel32");
}

TEST_F(LoaderTest, SettingsAndCareerAreLoaded) {
    const QByteArray ini = CrLf({"Glyphcrafts    Initial set    Dec.15.2026  10:00", "[Set]", "Baud=9,600",
                                 "[Career]", "File=TM-T20;V1.00;/tmp/a.hex", "File=TM-T20;V1.00;C:\\b.hex",
                                 "File=TM-T20;V1.00;\\\\share\\c.hex"});
    EXPECT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet), &ini), 17);
    EXPECT_EQ(Baud100, 96);
    ASSERT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[0].name, "TM-T20;V1.00");
    EXPECT_EQ(Career[0].path, "/tmp/a.hex");
    EXPECT_EQ(Career[1].path, "C:\\b.hex");
    EXPECT_TRUE(ui.messages.contains("Career data =  2"));
    EXPECT_TRUE(win->MnuFileCareer[1]->isVisible());
    EXPECT_EQ(win->MnuFileCareer[1]->text(), "&1) TM-T20;V1.00");
    EXPECT_FALSE(win->MnuFileCareer[2]->isVisible());
    EXPECT_TRUE(win->SepaFCareer->isVisible());
}

TEST_F(LoaderTest, WrittenRegistrationDataReadsBackEqual) {
    ASSERT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet)), 17);
    Models[3] = "TTM-L90";
    ModelCount = 3;
    CodePages[60] = "80FFWPC1252";
    IntlChars[20] = "Korea";
    RomCount = 2;
    RomData[2][0] = "TM-L90;V2.10";
    RomData[2][61] = QString(72, '1');
    RomData[2][92] = "2180";
    RomData[2][99] = "00011010";
    SaveRegistrationData();
    EXPECT_TRUE(boxes().empty());
    const auto models = Models;
    const auto cps = CodePages;
    const auto intl = IntlChars;
    const auto roms = RomData;
    InitGlobalData();
    ClearCareer();
    ASSERT_EQ(RunStartupLoader(ui), 17);
    EXPECT_EQ(Models, models);
    EXPECT_EQ(CodePages, cps);
    EXPECT_EQ(IntlChars, intl);
    EXPECT_EQ(RomCount, 2);
    EXPECT_EQ(RomData[1], roms[1]);
    EXPECT_EQ(RomData[2], roms[2]);
}

TEST_F(LoaderTest, WriterLinesAndEmptySetList) {
    InitGlobalData();
    Models[1] = "TA";
    ModelCount = 1;
    const QStringList l = BuildRegistrationLines().value();
    EXPECT_TRUE(l[0].startsWith("Glyphcrafts   ROM/Model Data   " + HeaderDate()));
    EXPECT_EQ(l.mid(1), QStringList({"", "[Model]", "TA", "", "[Code Page]", "", "[International Character]", "",
                                     "[ROM Data]"}));
}

TEST_F(LoaderTest, FailedRegistrationWriteKeepsOldFileAndSaysSo) {
    ASSERT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet)), 17);
    const QByteArray before = vxtest::ReadFile(path("Vemtarix.Dat"));
    AppDir = path("no-such-folder");
    SaveRegistrationData();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to saving the data in the file.\r\n\r\nThe folder does not exist.");
    EXPECT_EQ(boxes()[0].title, "Failed");
    AppDir = dir.path();
    EXPECT_EQ(vxtest::ReadFile(path("Vemtarix.Dat")), before);
}

// A line break in any table refuses the whole save the same way: the old
// file stays and the failure is reported.
TEST_F(LoaderTest, TablesWithALineBreakAreNotSaved) {
    ASSERT_EQ(run(RegFile(kModels, kCodePages, kIntl, kSet)), 17);
    const QByteArray before = vxtest::ReadFile(path("Vemtarix.Dat"));
    const auto models = Models;
    CodePages[16] = "80FFAbcd\n 01  Thermal";
    EXPECT_FALSE(SaveRegistrationData());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Failed to saving the data in the file.");
    EXPECT_EQ(boxes()[0].title, "Failed");
    EXPECT_EQ(vxtest::ReadFile(path("Vemtarix.Dat")), before);
    CodePages[16].clear();
    EXPECT_TRUE(SaveRegistrationData());
    EXPECT_EQ(boxes().size(), 1u);
    InitGlobalData();
    ASSERT_EQ(RunStartupLoader(ui), 17);
    EXPECT_EQ(Models, models);
}

}  // namespace
