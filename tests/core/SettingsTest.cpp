// The settings file: its keys as read, the file as written, the recent-file list.
#include "TestSupport.h"

#include "QuietLoaderUi.h"
#include "core/Handlers.h"
#include "core/RegData.h"
#include "core/Settings.h"
#include "model/PathBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;

namespace {

class SettingsTest : public vxtest::MainFixture {
protected:
    // The settings file as exit writes it, line by line; every line ends
    // with CR LF.
    QStringList writtenLines() {
        EXPECT_TRUE(SaveSettings());
        const QByteArray bytes = vxtest::ReadFile(path("Vemtarix.ini"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
        QStringList l = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    // A fresh start on the files as they now stand: the loader's stage.
    int restart() {
        InitGlobalData();
        ClearCareer();
        vxtest::QuietLoaderUi ui;
        return RunStartupLoader(ui);
    }
};

// A settings file of a header and these lines.
QByteArray SettingsFile(const QStringList &lines) {
    return ("Glyphcrafts    Initial set\r\n" + lines.join("\r\n") + "\r\n").toUtf8();
}

struct KeyCase {
    const char *line;
    int ifParallel, rport, pport, baud, parity, bitlen, xon;
    bool jpn;
};

TEST_F(SettingsTest, KeysAndValuesAsRead) {
    // Defaults: serial, COM1, LPT1, 192, none, 8, DTR/DSR, English.
    const KeyCase cases[] = {
        {"interface=p", 1, 1, 1, 192, 0, 8, 0, false},
        {"Interface=S", 0, 1, 1, 192, 0, 8, 0, false},
        {"Interface=Serial", 0, 1, 1, 192, 0, 8, 0, false},
        {"RPort=5", 0, 5, 1, 192, 0, 8, 0, false},
        {"RPort=1", 0, 1, 1, 192, 0, 8, 0, false},
        {"RPort=12", 0, 1, 1, 192, 0, 8, 0, false},
        {"PPort=3", 0, 1, 3, 192, 0, 8, 0, false},
        {"Baud=9600", 0, 1, 1, 96, 0, 8, 0, false},
        {"Baud=9,600", 0, 1, 1, 96, 0, 8, 0, false},
        {"Baud=96", 0, 1, 1, 96, 0, 8, 0, false},
        {"Baud=115,200", 0, 1, 1, 1152, 0, 8, 0, false},
        {"Baud=300", 0, 1, 1, 3, 0, 8, 0, false},
        {"Baud=9600bps", 0, 1, 1, 192, 0, 8, 0, false},
        {"Baud=110", 0, 1, 1, 192, 0, 8, 0, false},
        {"  Parity  =  even ", 0, 1, 1, 192, 2, 8, 0, false},
        {"Parity=o", 0, 1, 1, 192, 1, 8, 0, false},
        {"Parity=1", 0, 1, 1, 192, 1, 8, 0, false},
        {"Parity=None", 0, 1, 1, 192, 0, 8, 0, false},
        {"BitLen=7", 0, 1, 1, 192, 0, 7, 0, false},
        {"BitLen=6", 0, 1, 1, 192, 0, 8, 0, false},
        {"Communication=xon/xoff", 0, 1, 1, 192, 0, 8, 1, false},
        {"Language=jpn", 0, 1, 1, 192, 0, 8, 0, true},
        {"Language=ENG", 0, 1, 1, 192, 0, 8, 0, false},
        {"B=7", 0, 1, 1, 192, 0, 8, 0, false},          // "=" as second character
        {"BitLen=", 0, 1, 1, 192, 0, 8, 0, false},      // "=" as last character
        {"Unknown=7", 0, 1, 1, 192, 0, 8, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        InitGlobalData();
        LangJpn = LangJpnSaved = false;
        ASSERT_TRUE(LoadSettings(SettingsFile({QString::fromLatin1(c.line)})));
        EXPECT_EQ(IfParallel, c.ifParallel);
        EXPECT_EQ(RPort, c.rport);
        EXPECT_EQ(PPort, c.pport);
        EXPECT_EQ(Baud100, c.baud);
        EXPECT_EQ(Parity, c.parity);
        EXPECT_EQ(BitLen, c.bitlen);
        EXPECT_EQ(XonXoff, c.xon);
        EXPECT_EQ(LangJpn, c.jpn);
        EXPECT_EQ(LangJpnSaved, c.jpn);
    }
}

TEST_F(SettingsTest, TenthFileLineIsTheLast) {
    QStringList lines;
    for (int i = 0; i < 12; ++i) lines << QStringLiteral("File=M;V%1;/x/%1.hex").arg(i);
    ASSERT_TRUE(LoadSettings(SettingsFile(lines)));
    EXPECT_EQ(CareerCount, 10);
    EXPECT_EQ(Career[9].path, "/x/9.hex");
}

TEST_F(SettingsTest, WrittenFileHoldsOnlyChangedSettings) {
    InitGlobalData();
    LangJpnSaved = false;
    QStringList l = writtenLines();
    EXPECT_EQ(l[0], "Glyphcrafts    Initial set    " + HeaderDate() + "  " + HeaderTime());
    EXPECT_EQ(l.mid(1), QStringList({"[Set]", "", "[Career]"}));

    IfParallel = 1;
    PPort = 2;
    RPort = 10;
    Baud100 = 96;
    Parity = 2;
    BitLen = 7;
    XonXoff = 1;
    LangJpnSaved = true;
    for (int i = 0; i < 10; ++i) Career[i] = {QStringLiteral("M;V%1").arg(i), QStringLiteral("/r/%1.hex").arg(i)};
    CareerCount = 10;
    l = writtenLines();
    QStringList want = {"[Set]", "Interface=P", "PPort=2", "RPort=A", "Baud=9600", "Parity=Even", "BitLen=7",
                        "Communication=XON/XOFF", "Language=JPN", "", "[Career]"};
    for (int i = 0; i < 10; ++i) want << QStringLiteral("File=M;V%1;/r/%1.hex").arg(i);
    EXPECT_EQ(l.mid(1), want);
}

TEST_F(SettingsTest, UpdateCareerMovesAndDrops) {
    CurRom = 1;
    RomData[1][0] = "TM-T20;V1.00";
    for (int i = 0; i < 10; ++i) Career[i] = {QStringLiteral("TM-T20;V1.00"), QStringLiteral("/r/%1.hex").arg(i)};
    CareerCount = 10;
    // Same set (any case) and same path: entry 3 moves to the top.
    RomData[1][0] = "tm-t20;v1.00";
    RomFileName = "/r/3.hex";
    UpdateCareer();
    EXPECT_EQ(CareerCount, 10);
    EXPECT_EQ(Career[0].path, "/r/3.hex");
    EXPECT_EQ(Career[1].path, "/r/0.hex");
    EXPECT_EQ(Career[3].path, "/r/2.hex");
    EXPECT_EQ(Career[4].path, "/r/4.hex");
    // A path differing in case is another file here: new entry, oldest dropped.
    RomFileName = "/R/5.hex";
    UpdateCareer();
    EXPECT_EQ(CareerCount, 10);
    EXPECT_EQ(Career[0].path, "/R/5.hex");
    EXPECT_EQ(Career[9].path, "/r/8.hex");
    EXPECT_EQ(win->StBar->panel1->text(), " Completed!");
    EXPECT_EQ(win->MnuFileCareer[0]->text(), "&0) tm-t20;v1.00");
    // No file named: nothing changes.
    RomFileName.clear();
    UpdateCareer();
    EXPECT_EQ(Career[0].path, "/R/5.hex");
}

TEST_F(SettingsTest, ClearCareerEmptiesListAndMenu) {
    ASSERT_TRUE(LoadSettings(SettingsFile({"File=M;V1;/a.hex"})));
    ShowCareerItem(0);
    ClearCareer();
    EXPECT_EQ(CareerCount, 0);
    EXPECT_TRUE(Career[0].path.isEmpty());
    EXPECT_FALSE(win->MnuFileCareer[0]->isVisible());
    EXPECT_FALSE(win->SepaFCareer->isVisible());
    EXPECT_EQ(win->StBar->panel1->text(), " Career data cleared.");
}

// A settings file of a system whose code page is Latin-1 (not UTF-8), beside
// such a registration data file: a recent file whose name is Latin-1 bytes
// opens from its entry, and the file written at exit keeps that entry byte
// for byte. An entry added in this run, a path in UTF-8, is written as the
// bytes that name its file and reads back as the same path.
TEST_F(SettingsTest, ALatin1SettingsFileKeepsItsRecentFilesByteForByte) {
    ASSERT_TRUE(QFile::copy(VX_FIXTURES "/legacy_bytes.Dat", path("Vemtarix.Dat")));
    const QByteArray dirBytes = QFile::encodeName(dir.path());
    const QByteArray hexName = dirBytes + "/M\xfcnchen.hex";
    const QByteArray record = "S1050010AABB00\r\n";
    const int fd = ::open(hexName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, record.constData(), size_t(record.size())), record.size());
    ::close(fd);
    const QByteArray entry = "File=CAF\xc9;V1.\x83\x5e;" + hexName;
    const QByteArray second = "File=PT-310;V2\xa0;" + dirBytes + "/two.hex";
    vxtest::WriteFile(path("Vemtarix.ini"), "Glyphcrafts    Initial set    D\xe9" "c.16.2026  00:00\r\n[Set]\r\n\r\n"
                                            "[Career]\r\n" + entry + "\r\n" + second + "\r\n");
    InitGlobalData();
    vxtest::QuietLoaderUi ui;
    ASSERT_EQ(RunStartupLoader(ui), 17);
    ASSERT_EQ(DlgParam, "");
    ASSERT_EQ(CareerCount, 2);
    EXPECT_EQ(Career[1].name, QString::fromLatin1("PT-310;V2\xa0")) << "the no-break space stays";

    win->MnuFileCareer[0]->trigger();
    EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text.toStdString());
    EXPECT_EQ(CurRom, 1);
    EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
    EXPECT_EQ(win->LblROMFile->text(), QString::fromLatin1("M\xfcnchen.hex"));

    ASSERT_TRUE(SaveSettings());
    QByteArray ini = vxtest::ReadFile(path("Vemtarix.ini"));
    EXPECT_TRUE(ini.contains("\r\n[Career]\r\n" + entry + "\r\n" + second + "\r\n")) << ini.toStdString();

    // A file of this run, whose name is UTF-8, joins the list.
    const QString utf8Path = dir.filePath(QString::fromUtf8("\xe3\x81\x82.hex"));
    RomFileName = utf8Path;
    UpdateCareer();
    ASSERT_TRUE(SaveSettings());
    ini = vxtest::ReadFile(path("Vemtarix.ini"));
    EXPECT_TRUE(ini.contains("\r\n[Career]\r\nFile=CAF\xc9;V1.\x83\x5e;" + QFile::encodeName(utf8Path) + "\r\n" + entry))
        << ini.toStdString();
    InitGlobalData();
    ASSERT_EQ(RunStartupLoader(ui), 17);
    ASSERT_EQ(CareerCount, 3);
    EXPECT_EQ(Career[0].path, utf8Path);
    EXPECT_EQ(PathBytes(Career[1].path), hexName);
}

// A file named by exact bytes, holding one S-record.
void WriteHexAt(const QByteArray &name) {
    const QByteArray record = "S1050010AABB00\r\n";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, record.constData(), size_t(record.size())), record.size());
    ::close(fd);
}

// Recent entries in settings files of every form, each opened from the File
// menu, written at exit and opened again after a restart: each field is
// read as its characters where it is UTF-8 and byte for byte where it is
// not, whatever the rest of its line or file holds, and is written back as
// the bytes it was read from. The registration data file is in UTF-8 (the
// sets "TESTER;<Tokyo>", "\tPT-310;V2", "TESTER;V1;/ODD" and "tester;<Tokyo>").
TEST_F(SettingsTest, RecentEntriesOfEveryFormOpenAfterARestart) {
    QByteArray dat = vxtest::ReadFile(VX_FIXTURES "/utf8_names.Dat");
    dat.replace("Version=PT-310;V2", "Version=\tPT-310;V2");
    const QByteArray second = dat.mid(dat.indexOf("Version=\tPT-310;V2"));
    dat += "\r\n" + QByteArray(second).replace("Version=\tPT-310;V2", "Version=TESTER;V1;/ODD");
    dat += "\r\n" + QByteArray(second).replace("Version=\tPT-310;V2", "Version=tester;\xe6\x9d\xb1\xe4\xba\xac");
    vxtest::WriteFile(path("Vemtarix.Dat"), dat);
    const QByteArray d = QFile::encodeName(dir.path());
    const QByteArray tokyo = "\xe6\x9d\xb1\xe4\xba\xac";
    ASSERT_EQ(::mkdir((d + "/\xf0\x9f\x93\x81").constData(), 0755), 0);
    struct Case {
        const char *what;
        QByteArray header, entry;  // entry: set name ";" path, as bytes
        int set;                   // the set it opens
    } cases[] = {
        {"a stray byte in the header", "D\xe9" "c", "TESTER;" + tokyo + ";" + d + "/" + tokyo + ".hex", 1},
        {"a Latin-1 path beside a UTF-8 name", "Dec", "TESTER;" + tokyo + ";" + d + "/M\xfcnchen.hex", 1},
        {"a path after a version holding ;/", "D\xe9" "c", "TESTER;V1;/ODD;" + d + "/Z\xfcrich.hex", 3},
        {"a path ending in A0h", "D\xe9" "c", "TESTER;" + tokyo + ";" + d + "/a\xa0", 1},
        {"a path ending in 85h", "D\xe9" "c", "TESTER;" + tokyo + ";" + d + "/b\x85", 1},
        {"a path ending in U+00A0", "Dec", "TESTER;" + tokyo + ";" + d + "/c\xc2\xa0", 1},
        {"a set name beginning with a TAB", "D\xe9" "c", "\tPT-310;V2;" + d + "/tab.hex", 2},
        {"a set whose name another's differs from only in case", "Dec", "tester;" + tokyo + ";" + d + "/case.hex", 4},
        {"4-byte characters in a Latin-1 file", "D\xe9" "c",
         "TESTER;" + tokyo + ";" + d + "/\xf0\x9f\x93\x81/\xf0\x9f\x98\x80.hex", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = c.entry.mid(c.entry.lastIndexOf(';') + 1);
        WriteHexAt(file);
        const QByteArray line = "File=" + c.entry + "\r\n";
        // A second entry in Latin-1, so that the file is not UTF-8 as a whole.
        const QByteArray other = "File=TESTER;" + tokyo + ";" + d + "/gone\xe9.hex\r\n";
        vxtest::WriteFile(path("Vemtarix.ini"),
                          "Glyphcrafts    Initial set    " + c.header + ".16.2026  00:00\r\n[Set]\r\n\r\n[Career]\r\n" +
                              line + other);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run ? "after a restart" : "as written by hand");
            InitGlobalData();
            vxtest::QuietLoaderUi ui;
            ASSERT_EQ(RunStartupLoader(ui), 17);
            ASSERT_EQ(CareerCount, 2);
            boxes().clear();
            win->MnuFileCareer[0]->trigger();
            EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text.toStdString());
            EXPECT_EQ(CurRom, c.set);
            EXPECT_EQ(PathBytes(RomFileName).toHex(' ').toStdString(), file.toHex(' ').toStdString());
            EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
            ASSERT_TRUE(SaveSettings());
            const QByteArray ini = vxtest::ReadFile(path("Vemtarix.ini"));
            EXPECT_TRUE(ini.endsWith("\r\n[Career]\r\n" + line + other)) << ini.toHex(' ').toStdString();
        }
    }
}

// A settings file that is not UTF-8 only because of one recent entry: a
// file opened in this run pushes that entry off the list, and the entries
// in UTF-8 are written at exit as the bytes they were read from. The set
// of a file opened in this run is written so that the next start finds it.
TEST_F(SettingsTest, AnEntryPushedOffLeavesTheOthersAsTheyWere) {
    vxtest::WriteFile(path("Vemtarix.Dat"), vxtest::ReadFile(VX_FIXTURES "/utf8_names.Dat"));
    const QByteArray d = QFile::encodeName(dir.path());
    const QByteArray tokyo = "\xe6\x9d\xb1\xe4\xba\xac";
    QByteArray lines;
    for (int k = 0; k < 9; ++k) lines += "File=TESTER;" + tokyo + ";" + d + "/" + tokyo + QByteArray::number(k) + ".hex\r\n";
    const QByteArray latin1 = "File=TESTER;" + tokyo + ";" + d + "/M\xfcnchen.hex\r\n";
    vxtest::WriteFile(path("Vemtarix.ini"), "Glyphcrafts    Initial set    Dec.16.2026  00:00\r\n[Set]\r\n\r\n[Career]\r\n" +
                                                lines + latin1);
    InitGlobalData();
    vxtest::QuietLoaderUi ui;
    ASSERT_EQ(RunStartupLoader(ui), 17);
    ASSERT_EQ(CareerCount, 10);
    const QByteArray opened = d + "/" + tokyo + "new.hex";
    WriteHexAt(opened);
    CurRom = 1;
    RomFileName = QFile::decodeName(opened);
    UpdateCareer();
    ASSERT_TRUE(SaveSettings());
    const QByteArray ini = vxtest::ReadFile(path("Vemtarix.ini"));
    EXPECT_TRUE(ini.endsWith("\r\n[Career]\r\nFile=TESTER;" + tokyo + ";" + opened + "\r\n" + lines))
        << ini.toHex(' ').toStdString();
    InitGlobalData();
    ASSERT_EQ(RunStartupLoader(ui), 17);
    boxes().clear();
    win->MnuFileCareer[0]->trigger();
    EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text.toStdString());
    EXPECT_EQ(CurRom, 1);
}

// A recent entry written with a blank before its path is read with the path
// that names the file, opens it from the File menu, and does so again after
// a restart on the file written at exit.
TEST_F(SettingsTest, AnEntryWithABlankBeforeItsPathOpens) {
    ASSERT_TRUE(QFile::copy(VX_FIXTURES "/utf8_names.Dat", path("Vemtarix.Dat")));
    const QString hex = path("a.hex");
    vxtest::WriteFile(hex, "S1050010AABB00\r\n");
    vxtest::WriteFile(path("Vemtarix.ini"), "Glyphcrafts    Initial set\r\n[Career]\r\nFile=PT-310;V2; " +
                                                QFile::encodeName(hex) + "\r\n");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(restart(), 17);
        ASSERT_EQ(CareerCount, 1);
        EXPECT_EQ(Career[0].name, "PT-310;V2");
        EXPECT_EQ(Career[0].path, hex);
        RomPage.fill('0');
        win->MnuFileCareer[0]->trigger();
        EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text.toStdString());
        EXPECT_EQ(CurRom, 2);
        EXPECT_EQ(RomFileName, hex);
        EXPECT_EQ(RomPage.byteAt({0, 0, 0x10}), 0xAA);
        ASSERT_TRUE(SaveSettings());
    }
}

// A settings file that begins with a byte order mark: its settings and its
// recent entries are read, and the file written at exit begins with the
// mark again and reads the same at the next start.
TEST_F(SettingsTest, ASettingsFileWithAByteOrderMarkIsRead) {
    ASSERT_TRUE(QFile::copy(VX_FIXTURES "/utf8_names.Dat", path("Vemtarix.Dat")));
    vxtest::WriteFile(path("Vemtarix.ini"), "\xef\xbb\xbfGlyphcrafts    Initial set    Dec.17.2026  00:00\r\n[Set]\r\n"
                                            "Interface=P\r\nRPort=3\r\nBaud=9600\r\nLanguage=JPN\r\n\r\n[Career]\r\n"
                                            "File=TESTER;\xe6\x9d\xb1\xe4\xba\xac;/tmp/a.hex\r\n"
                                            "File=PT-310;V2;/tmp/b.hex\r\n");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        LangJpn = LangJpnSaved = false;
        ASSERT_EQ(restart(), 17);
        EXPECT_EQ(IfParallel, 1);
        EXPECT_EQ(RPort, 3);
        EXPECT_EQ(Baud100, 96);
        EXPECT_TRUE(LangJpnSaved);
        ASSERT_EQ(CareerCount, 2);
        EXPECT_EQ(Career[0].name, QString::fromUtf8("TESTER;\xe6\x9d\xb1\xe4\xba\xac"));
        EXPECT_EQ(Career[0].path, "/tmp/a.hex");
        EXPECT_EQ(Career[1].name, "PT-310;V2");
        EXPECT_EQ(win->MnuFileCareer[1]->text(), "&1) PT-310;V2");
        ASSERT_TRUE(SaveSettings());
        EXPECT_TRUE(vxtest::ReadFile(path("Vemtarix.ini")).startsWith("\xef\xbb\xbfGlyphcrafts    Initial set"));
    }
}

// A recent entry of a set whose model part is UTF-8 and whose version part
// Latin-1, beside a data file that holds the set so: the entry is the set's,
// opens under it, and is written at exit with the bytes it was read from.
TEST_F(SettingsTest, AnEntryWhoseNameIsInTwoFormsIsItsSets) {
    QByteArray dat = vxtest::ReadFile(VX_FIXTURES "/legacy_bytes.Dat");
    ASSERT_TRUE(dat.contains("\r\nTPT-310\r\n") && dat.contains("Version=CAF\xc9;V1.\x83^\r\n"));
    dat.replace("\r\nTPT-310\r\n", "\r\nTPT-310\r\nT\xc3\x89" "COLE\r\n");
    dat.replace("Version=CAF\xc9;V1.\x83^\r\n", "Version=\xc3\x89" "COLE;V\xe9\r\n");
    vxtest::WriteFile(path("Vemtarix.Dat"), dat);
    const QString hex = path("e.hex");
    vxtest::WriteFile(hex, "S1050010AABB00\r\n");
    const QByteArray entry = "File=\xc3\x89" "COLE;V\xe9;" + QFile::encodeName(hex);
    vxtest::WriteFile(path("Vemtarix.ini"), "Glyphcrafts    Initial set\r\n[Career]\r\n" + entry + "\r\n");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(restart(), 17);
        ASSERT_EQ(CareerCount, 1);
        EXPECT_EQ(Career[0].name, QString::fromUtf8("\xc3\x89" "COLE;V\xc3\xa9"));
        EXPECT_EQ(Career[0].name, RomData[1][SetNameRow]);
        win->MnuFileCareer[0]->trigger();
        EXPECT_TRUE(boxes().empty()) << (boxes().empty() ? "" : boxes()[0].text.toStdString());
        EXPECT_EQ(CurRom, 1);
        EXPECT_EQ(RomFileName, hex);
        ASSERT_TRUE(SaveSettings());
        const QByteArray ini = vxtest::ReadFile(path("Vemtarix.ini"));
        EXPECT_TRUE(ini.endsWith("[Career]\r\n" + entry + "\r\n")) << ini.toStdString();
    }
}

}  // namespace
