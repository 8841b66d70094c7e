// The Kanji editor's file commands through its menus: CG text files of the
// File menu and the 8M CG ROM image of the Tool menu, their dialogs, their
// messages and what they leave in the image and the dialog.
#include "FileDialogQuestions.h"
#include "KanjiFixture.h"
#include "ModelSupport.h"
#include "Refusals.h"

#include "model/CG8M.h"
#include "model/CGText.h"

#include <QApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using namespace vx;
using platform::Icon;
using vxtest::KanjiFixture;

namespace {

class KanjiFiles : public KanjiFixture {
protected:
    void Choose(const QString &path) { platform::fileDialogScript().paths.push_back(path); }
    const platform::FileDialogRequest &LastRequest() { return platform::fileDialogScript().requests.back(); }
    // Banks 8..31 (the CG area) get random upper-case digits.
    static void RandomArea(unsigned seed) {
        auto img = std::make_unique<RomImage>();
        vxtest::FillRandomHex(*img, seed);
        std::memcpy(RomPage.page(8, 0), img->page(8, 0), std::size_t(24) * 256 * 512);
    }
    // The dialog is back at rest after a command (ran: the bar was used).
    static void ExpectAtRest(DlgKanji &d, bool ran = true) {
        EXPECT_TRUE(d.isEnabled());
        EXPECT_FALSE(d.Busy());
        EXPECT_TRUE(d.PrBCG->isHidden());
        if (ran) EXPECT_EQ(d.PrBCG->value(), 0);
        EXPECT_TRUE(d.PicCG->isEnabled());
        EXPECT_EQ(d.PicCGS->isEnabled(), !d.MnuEditIgnore->isChecked() && !IsMarkerCode(d.CodeHi, d.CodeLo));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    void ExpectBox(const char *text, Icon icon, const char *title) {
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, text);
        EXPECT_EQ(boxes()[0].title, title);
        EXPECT_EQ(boxes()[0].icon, icon);
        EXPECT_EQ(boxes()[0].buttons, platform::Buttons::Ok);
        boxes().clear();
    }
    static QStringList FileLines(const QString &path) {
        QString text = QString::fromUtf8(vxtest::ReadFile(path));
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }
};

TEST_F(KanjiFiles, SavesCGTextFilesByLanguageFullCodeAndSize) {
    RandomArea(5);
    const QString p24 = path("chinese.cg"), p16 = path("full16.cg");
    Run([&](DlgKanji &d) {
        d.MnuLanguageCode[1]->trigger();
        const auto before = std::make_unique<RomImage>(RomPage);
        Choose(p24);
        d.MnuFileSave->trigger();
        EXPECT_EQ(LastRequest().title, "Save the CG font data");
        EXPECT_EQ(LastRequest().filter, "CG Font Data (*.cg)|*.cg");
        EXPECT_TRUE(LastRequest().save);
        EXPECT_TRUE(LastRequest().fileName.isEmpty());
        ExpectAtRest(d);

        d.MnuEditIgnore->trigger();  // the 16x16 items work with the small font in use
        d.MnuEditFullCode->trigger();
        Choose(p16);
        d.MnuFileSave16->trigger();
        ExpectAtRest(d);
        EXPECT_EQ(std::memcmp(RomPage.data(), before->data(), RomPage.size()), 0);
    });
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(RomEdited);
    for (const auto &row : CGMark)
        for (Byte m : row) ASSERT_EQ(m, 0);

    const QStringList l24 = FileLines(p24), l16 = FileLines(p16);
    const QRegularExpression header24(R"(^Glyphcrafts   24x24 CG data \(Chinese\)   [A-Z][a-z]{2}\.\d\d\.\d{4} \d\d:\d\d$)");
    EXPECT_TRUE(header24.match(l24[0]).hasMatch()) << l24[0].toStdString();
    ASSERT_EQ(l24.size(), 8366 + 1);
    EXPECT_EQ(l24[1], "2121:" + QString::fromLatin1(CG24Digits(RomPage, 0x21, 0x21), 144));
    EXPECT_TRUE(l24.last().startsWith("797E:"));
    EXPECT_TRUE(l16[0].startsWith("Glyphcrafts   16x16 CG data (Japanese)   "));
    ASSERT_EQ(l16.size(), 12287 + 1);
    EXPECT_EQ(l16[1], "2000:" + QString::fromLatin1(CG16Digits(RomPage, 0x20, 0x00), 64));
    EXPECT_TRUE(l16.last().startsWith("7F7E:"));
}

TEST_F(KanjiFiles, CancelledDialogsDoNothing) {
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        const auto before = std::make_unique<RomImage>(RomPage);
        for (QAction *a : {d.MnuFileLoad, d.MnuFileLoad16, d.MnuFileSave, d.MnuFileSave16, d.MnuToolLoad8M,
                           d.MnuToolSave8M}) {
            Choose("");
            a->trigger();
            ExpectAtRest(d, false);
        }
        EXPECT_EQ(platform::fileDialogScript().requests.size(), 6u);
        EXPECT_EQ(std::memcmp(RomPage.data(), before->data(), RomPage.size()), 0);
    });
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The toolkit's own dialog driven by keys, with names written as markup: a
// CG text save over an existing file asks first (Enter: No, the file stays),
// an 8M load of a missing file says so; the dialog stays open each time,
// the names are shown as written and the files they name are never opened.
TEST_F(KanjiFiles, FileDialogsAskAboutTypedNamesAsWritten) {
    vxtest::WatchedPicture picture(dir.path());
    ASSERT_TRUE(picture.ok());
    CommonDlgInitDir = dir.path();
    const QString text = picture.name(".cg"), rom = picture.name(".hex");
    vxtest::WriteFile(path(text), "old\r\n");
    Run([&](DlgKanji &d) {
        vxtest::TypedName seen =
            vxtest::TypeNameInRealFileDialog(text, Qt::Key_Return, [&] { d.MnuFileSave->trigger(); });
        vxtest::ExpectReplaceQuestion(seen, text, "Save the CG font data", picture);
        EXPECT_TRUE(seen.stayedOpen);
        ExpectAtRest(d, false);
        seen = vxtest::TypeNameInRealFileDialog(rom, Qt::Key_Return, [&] { d.MnuToolLoad8M->trigger(); });
        vxtest::ExpectMissingFileMessage(seen, rom, "Load the CG font file", picture);
        ExpectAtRest(d, false);
    });
    EXPECT_EQ(vxtest::ReadFile(path(text)), "old\r\n");
    EXPECT_FALSE(QFile::exists(path(rom)));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(picture.opened());
}

TEST_F(KanjiFiles, LoadingCGTextMarksTheCodesAndReloadsTheShownGlyph) {
    const std::string g24 = "800001" + std::string(138, '0');  // row 0: columns 0 and 23
    const std::string g16 = "8001" + std::string(60, '0');
    const QString file = path("in.cg");
    vxtest::WriteFile(file, "GLYPHCRAFTS   24x24 CG data (Japanese)\n3021:" + QByteArray(g24.c_str()) + "\n2121:" +
                                QByteArray(144, 'a') + "\n");
    const QString file16 = path("in16.cg");
    vxtest::WriteFile(file16, "Glyphcrafts\r3021:" + QByteArray(g16.c_str()) + "\r");
    Run([&](DlgKanji &d) {
        EXPECT_FALSE(d.MnuFileLoad16->isEnabled());
        Choose(file);
        d.MnuFileLoad->trigger();
        EXPECT_EQ(LastRequest().title, "Load the CG font data");
        EXPECT_FALSE(LastRequest().save);
        ExpectAtRest(d);
        EXPECT_EQ(Glyph24(0x30, 0x21), g24);
        EXPECT_EQ(Glyph24(0x21, 0x21), std::string(144, 'a'));
        EXPECT_EQ(d.CG24[0][0], 1);
        EXPECT_EQ(d.CG24[23][0], 1);
        EXPECT_FALSE(d.ShpCGEdit->isHidden());

        d.MnuEditIgnore->trigger();
        Choose(file16);
        d.MnuFileLoad16->trigger();
        ExpectAtRest(d);
        EXPECT_EQ(Glyph16(0x30, 0x21), g16);
        EXPECT_EQ(d.CG16[0][0], 1);
        EXPECT_EQ(d.CG16[15][0], 1);
    });
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(CGMark[0x10][0x21], 1);
    EXPECT_EQ(CGMark[0x01][0x21], 1);
    EXPECT_FALSE(RomEdited);
}

TEST_F(KanjiFiles, CGTextFailuresShowTheirMessages) {
    const QString pipe = path("pipe.cg");
    ASSERT_TRUE(vxtest::MakePipe(pipe));
    const QString bad = path("bad.cg");
    vxtest::WriteFile(bad, "Glyphcraft\r\n3021:" + QByteArray(144, '1') + "\r\n");
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        const auto before = std::make_unique<RomImage>(RomPage);
        Choose(path("no/such/folder/x.cg"));
        d.MnuFileSave->trigger();
        ExpectBox("Failed to save of CG font.\r\n\r\nThe folder does not exist.", Icon::Information, "ERROR!");
        Choose(dir.path());  // a folder cannot be replaced by a file
        d.MnuFileSave16->trigger();
        ExpectBox("Failed to storing of CG font.\r\n\r\nA folder has that name.", Icon::Information, "ERROR!");
        Choose(pipe);  // a pipe is refused and left as it is
        d.MnuFileSave->trigger();
        ExpectBox("Failed to save of CG font.\r\n\r\nA pipe, a device or a socket has that name.", Icon::Information,
                  "ERROR!");
        EXPECT_TRUE(vxtest::IsPipe(pipe));
        ExpectAtRest(d);
        for (QAction *load : {d.MnuFileLoad, d.MnuFileLoad16}) {
            for (const QString &p : {bad, path("missing.cg"), dir.path()}) {
                Choose(p);
                load->trigger();
                ExpectBox("Failed to loading of CG font.", Icon::Information, "ERROR!");
            }
        }
        ExpectAtRest(d);
        EXPECT_EQ(std::memcmp(RomPage.data(), before->data(), RomPage.size()), 0);
    });
    EXPECT_EQ(CGMark[0x10][0x21], 0);
}

TEST_F(KanjiFiles, EightMegSaveAndLoadThroughTheToolMenu) {
    RandomArea(9);
    const auto saved = std::make_unique<RomImage>(RomPage);
    const QString file = path("cg8m.hex");
    Run([&](DlgKanji &d) {
        // Saved with the small font ignored (as the dialog opens) and 6392 Pattern.
        d.MnuToolDataPattern->trigger();
        Choose(file);
        d.MnuToolSave8M->trigger();
        EXPECT_EQ(LastRequest().filter, "CG Font File (*.hex)|*.hex");
        EXPECT_TRUE(LastRequest().save);
        ExpectAtRest(d);
        RomPage.fillRange(0x080000, 0x1FFFFC, '0', '0');
        // Away from the code the dialog opened with; the grids show the
        // cleared area.
        GoTo(d, 0x21, 0x21);
        d.MnuEditIgnore->trigger();
        ASSERT_EQ(d.CG24, CGGrid{});
        ASSERT_EQ(d.CG16, CGGrid{});

        Choose(file);
        d.MnuToolLoad8M->trigger();
        EXPECT_EQ(LastRequest().title, "Load the CG font file");
        EXPECT_FALSE(LastRequest().save);
        ExpectAtRest(d);
        // The current code is shown again from the image the file made.
        EXPECT_EQ(Code(d), "2121");
        CGGrid g24{}, g16{};
        DecodeCGGlyph(CG24Digits(*saved, 0x21, 0x21), 24, GlyphLayout, g24);
        DecodeCGGlyph(std::string(64, 'F').c_str(), 16, GlyphLayout, g16);
        EXPECT_EQ(d.CG24, g24);
        EXPECT_EQ(d.CG16, g16);
        ExpectPreviewsShowTheGrids(d);
    });
    EXPECT_TRUE(boxes().empty());
    for (int hi = 0x20; hi <= 0x7F; ++hi)
        for (int lo = 0; lo <= 0x7F; ++lo) {
            const bool in = CodeIn8M(hi, lo);
            ASSERT_EQ(Glyph24(hi, lo), in ? std::string(CG24Digits(*saved, hi, lo), 144) : std::string(144, '0'));
            const std::string rest16 = hi == 0x7F && lo == 0x7F ? std::string(58, '0') + "0055AA" : std::string(64, '0');
            ASSERT_EQ(Glyph16(hi, lo), in ? std::string(64, 'F') : rest16);
        }
    EXPECT_FALSE(RomEdited);
    QByteArray err;
    EXPECT_EQ(vxtest::ToolExitCode("srec_cat", {file, "-o", "/dev/null"}, &err), 0) << err.constData();
}

TEST_F(KanjiFiles, OnlyFontBLoadsTheSmallGlyphsAlone) {
    RandomArea(4);
    const auto saved = std::make_unique<RomImage>(RomPage);
    const QString file = path("cg8m.hex");
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        Choose(file);
        d.MnuToolSave8M->trigger();
        RandomArea(6);
        d.MnuToolOnlyFontB->trigger();
        EXPECT_TRUE(d.MnuToolOnlyFontB->isChecked());
        Choose(file);
        d.MnuToolLoad8M->trigger();
        ExpectAtRest(d);
    });
    auto other = std::make_unique<RomImage>();
    vxtest::FillRandomHex(*other, 6);
    for (int hi : {0x21, 0x30, 0x6F, 0x77})
        for (int lo : {0x20, 0x55, 0x7F}) {
            EXPECT_EQ(Glyph24(hi, lo), std::string(CG24Digits(*other, hi, lo), 144));
            EXPECT_EQ(Glyph16(hi, lo), std::string(CG16Digits(*saved, hi, lo), 64));
        }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(KanjiFiles, EightMegFailuresShowTheirMessages) {
    const QString small = path("small.hex");
    vxtest::WriteFile(small, QByteArray("S1071080123499\r\n") + QByteArray(981, ' ') + "\r\n");  // 999 bytes
    const QString refused = path("refused.hex");
    vxtest::WriteFile(refused, QByteArray("S1071080123499\r\ns1071080123499\r\n") + QByteArray(1000, ' '));
    RandomArea(2);
    const auto before = std::make_unique<RomImage>(RomPage);
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        for (const QString &p : {small, refused, path("missing.hex")}) {
            Choose(p);
            d.MnuToolLoad8M->trigger();
            ExpectBox("Failed to open the ROM file.", Icon::Exclamation, "ERROR!!");
            ExpectAtRest(d);
            ExpectPreviewsShowTheGrids(d);
        }
        Choose(path("no/such/folder/x.hex"));
        d.MnuToolSave8M->trigger();
        ExpectBox("Failed to make the CG Font file.\r\n\r\nThe folder does not exist.", Icon::Exclamation,
                  "ERROR!!");
        const QString pipe = path("pipe.hex");
        ASSERT_TRUE(vxtest::MakePipe(pipe));
        Choose(pipe);
        d.MnuToolSave8M->trigger();
        ExpectBox("Failed to make the CG Font file.\r\n\r\nA pipe, a device or a socket has that name.",
                  Icon::Exclamation, "ERROR!!");
        EXPECT_TRUE(vxtest::IsPipe(pipe));
        ExpectAtRest(d);
    });
    EXPECT_EQ(std::memcmp(RomPage.data(), before->data(), std::size_t(0x1FFFFD) * 2), 0);
}

// A file system with no room left: the 8M file of an all-FFh area is two
// short lines, which Qt keeps in its buffer until the commit.
TEST_F(KanjiFiles, AFullDiskKeepsTheOldFiles) {
    const QString mnt = path("full");
    ASSERT_TRUE(QDir().mkpath(mnt));
    if (::mount("tmpfs", mnt.toLocal8Bit().constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mnt.toLocal8Bit()};
    const QString hex = mnt + "/old.hex", cg = mnt + "/old.cg";
    vxtest::WriteFile(hex, "old hex");
    vxtest::WriteFile(cg, "old cg");
    QFile filler(mnt + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (const int n : {4096, 1})
        while (filler.write(QByteArray(n, 'x')) == n) {
        }
    filler.close();
    Run([&](DlgKanji &d) {
        Choose(hex);
        d.MnuToolSave8M->trigger();
        ExpectBox("Failed to make the CG Font file.\r\n\r\nThe disk is full.", Icon::Exclamation, "ERROR!!");
        Choose(cg);
        d.MnuFileSave->trigger();
        ExpectBox("Failed to save of CG font.\r\n\r\nThe disk is full.", Icon::Information, "ERROR!");
        ExpectAtRest(d);
    });
    EXPECT_EQ(vxtest::ReadFile(hex), "old hex");
    EXPECT_EQ(vxtest::ReadFile(cg), "old cg");
    EXPECT_EQ(QDir(mnt).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporaries left
}

// A click on the code spinner while a CG text command waits at its end
// (events run in that wait) is not taken: the code stays, the grids stay
// off until the command ends, and then the 16x16 controls are enabled for
// the code shown, at the marker code and beside it.
TEST_F(KanjiFiles, GridEnablingAfterACGTextCommandFollowsTheCodeShownAtItsEnd) {
    const QString in24 = path("in24.cg"), in16 = path("in16.cg");
    vxtest::WriteFile(in24, "Glyphcrafts   24x24 CG data (Japanese)\r\n");
    vxtest::WriteFile(in16, "Glyphcrafts   16x16 CG data (Japanese)\r\n");
    struct Case {
        QAction *DlgKanji::*item;
        QString file;
        int fromLo;  // first byte 7Fh; the up arrow of the code spinner is clicked
    };
    const Case cases[] = {
        {&DlgKanji::MnuFileSave, path("out24.cg"), 0x7F}, {&DlgKanji::MnuFileSave, path("out24.cg"), 0x7E},
        {&DlgKanji::MnuFileSave16, path("out16.cg"), 0x7F}, {&DlgKanji::MnuFileSave16, path("out16.cg"), 0x7E},
        {&DlgKanji::MnuFileLoad, in24, 0x7F},             {&DlgKanji::MnuFileLoad, in24, 0x7E},
        {&DlgKanji::MnuFileLoad16, in16, 0x7F},           {&DlgKanji::MnuFileLoad16, in16, 0x7E},
    };
    // The closing wait must run events; a small scale keeps it short, and the
    // step is ordered on events, not on its length.
    vxtest::ScopedTimeScale scale(0.01);
    for (const Case &c : cases) {
        const bool besideMarker = c.fromLo == 0x7E;  // 7F7Eh, else the marker code 7F7Fh
        Run([&](DlgKanji &d) {
            SCOPED_TRACE((d.*c.item)->text().toStdString() + (besideMarker ? " at 7F7E" : " at 7F7F"));
            d.show();
            ASSERT_TRUE(vxtest::WaitExposed(&d));
            d.MnuEditIgnore->trigger();
            GoTo(d, 0x7F, c.fromLo);
            ASSERT_EQ(d.PicCGS->isEnabled(), besideMarker);
            // The bar fills just before the closing wait: the press posted
            // then is handled in the wait's event loop.
            bool stepped = false, barShown = false, heldOff = false;
            QMetaObject::Connection filled = QObject::connect(d.PrBCG, &QProgressBar::valueChanged, &d, [&](int v) {
                if (v != d.PrBCG->maximum() || stepped) return;
                QMetaObject::invokeMethod(
                    &d,
                    [&] {
                        stepped = true;
                        barShown = d.PrBCG->isVisible();
                        QTest::mouseClick(d.UpDwCGCC->UpButton, Qt::LeftButton);
                        heldOff = !d.PicCG->isEnabled() && !d.PicCGS->isEnabled();
                    },
                    Qt::QueuedConnection);
            });
            Choose(c.file);
            (d.*c.item)->trigger();
            QObject::disconnect(filled);
            ASSERT_TRUE(stepped);
            EXPECT_TRUE(barShown);  // inside the command
            EXPECT_TRUE(heldOff);   // the grids refuse input until it ends
            EXPECT_EQ(Code(d), besideMarker ? "7F7E" : "7F7F");  // the click was not taken
            ExpectAtRest(d);
            const bool usable = besideMarker;
            EXPECT_EQ(d.PicCGS->isEnabled(), usable);
            EXPECT_EQ(d.UpDwCGSUD->isEnabled(), usable);
            EXPECT_EQ(d.UpDwCGSLR->isEnabled(), usable);
            EXPECT_EQ(d.CmdCGSOrg->isEnabled(), usable);
            EXPECT_EQ(d.MnuEdit16->isEnabled(), usable);
        });
    }
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
