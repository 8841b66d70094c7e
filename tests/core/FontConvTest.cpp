// The font converter's dialog and the Read Font data dialog and command.
#include "Refusals.h"
#include "TestSupport.h"

#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/Glyph.h"
#include "core/Handlers.h"

#include <sys/stat.h>

using namespace vx;

namespace {

class FontConvDialogTest : public vxtest::MainFixture {};

TEST_F(FontConvDialogTest, LoadStateAndFileChoices) {
    vxtest::WriteFile(path("base.a"), "\tDB\t041h\nHD 4142\r\n; end");  // LF and CR LF
    DlgFConv d;
    EXPECT_EQ(d.CboBDotX->currentText(), " 12");
    EXPECT_EQ(d.CboBDotY->currentText(), " 24");
    EXPECT_EQ(d.CboStartCode->currentText(), " 80h");
    EXPECT_EQ(d.CboEndCode->currentText(), " FFh");
    EXPECT_EQ(d.CboBDirection->currentText(), " Up to Down");
    EXPECT_EQ(d.CboNDirection->currentText(), " Left to Right");
    EXPECT_EQ(d.CboDataCode->currentText(), " .Data.b.");
    EXPECT_FALSE(d.CmdConvert->isEnabled());

    CommonDlgInitDir = "/roms/last.hex";
    platform::fileDialogScript().paths = {path("base.a")};
    d.CmdBaseFileClick();
    EXPECT_EQ(platform::fileDialogScript().requests.back().initDir, "/roms");  // a folder, no file offered
    ASSERT_EQ(d.LstBaseFile->count(), 3);
    EXPECT_EQ(d.LstBaseFile->item(1)->text(), " HD 4142");
    EXPECT_EQ(d.LstBaseFile->currentRow(), 0);
    EXPECT_EQ(DlgParam, "OK");
    EXPECT_TRUE(d.CmdConvert->isEnabled());  // no new file needed yet
    platform::fileDialogScript().paths = {path("BASE.A")};
    d.CmdNewFileClick();
    EXPECT_EQ(platform::fileDialogScript().requests.back().initDir, dir.path());  // the base file's folder
    EXPECT_EQ(CommonDlgInitDir, path("base.a"));
    EXPECT_FALSE(d.CmdConvert->isEnabled());  // same path but for case
    platform::fileDialogScript().paths = {""};
    d.CmdNewFileClick();
    EXPECT_EQ(d.LblNewFile->text(), path("BASE.A"));  // a cancel keeps the choice

    d.CboEndCode->setCurrentIndex(0xA0 - 0x20);
    d.CboStartCode->setCurrentIndex(0xC0 - 0x20);
    d.CboStartCodeClick();
    EXPECT_EQ(d.CboEndCode->currentText(), " C0h");
    d.CboEndCode->setCurrentIndex(0x30 - 0x20);
    d.CboEndCodeClick();
    EXPECT_EQ(d.CboStartCode->currentText(), " 30h");

    // A base file that cannot be read empties the list and the name.
    platform::fileDialogScript().paths = {path("gone.a")};
    d.CmdBaseFileClick();
    EXPECT_EQ(d.LstBaseFile->count(), 0);
    EXPECT_TRUE(d.LblBaseFile->text().isEmpty());
    EXPECT_FALSE(d.CmdConvert->isEnabled());
}

// The toolkit's own dialog: once a base file is chosen, both "..." buttons
// open in its folder with no name filled in, so the base file is never the
// offered answer (a save there would overwrite it).
TEST_F(FontConvDialogTest, FileDialogsOpenInTheBaseFilesFolderWithAnEmptyName) {
    vxtest::WriteFile(path("fonts/base.a"), "\tDB\t041h\r\nHD 4142\r\n");
    DlgFConv d;
    platform::fileDialogScript().paths = {path("fonts/base.a")};
    QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton);
    ASSERT_EQ(d.LblBaseFile->text(), path("fonts/base.a"));
    for (QPushButton *b : {d.CmdNewFile, d.CmdBaseFile}) {
        SCOPED_TRACE(b == d.CmdNewFile ? "new file" : "base file");
        const vxtest::RealFileDialog seen =
            vxtest::InspectRealFileDialog([&] { QTest::mouseClick(b, Qt::LeftButton); });
        EXPECT_EQ(seen.folder, path("fonts"));
        EXPECT_EQ(seen.name, "");
        EXPECT_EQ(seen.nameAfterEnter, "");
    }
    EXPECT_TRUE(d.LblNewFile->text().isEmpty());  // both cancelled
    EXPECT_EQ(d.LblBaseFile->text(), path("fonts/base.a"));
}

TEST_F(FontConvDialogTest, ConvertWritesFileOrShowsFailure) {
    vxtest::WriteFile(path("base.a"), "; head\nHD 0102\nHD 0304\n");
    DlgFConv d;
    platform::fileDialogScript().paths = {path("base.a"), path("new.a")};
    d.CmdBaseFileClick();
    d.CmdNewFileClick();
    d.CboBDotX->setCurrentIndex(8 - 5);
    d.CboBDotY->setCurrentIndex(16 - 5);  // 8 x 16: 16 bytes in columns
    d.CboNDirection->setCurrentIndex(0);
    d.CboDataCode->setCurrentIndex(2);
    d.CboStartCode->setCurrentIndex(0);
    d.CboEndCode->setCurrentIndex(0);
    d.LstBaseFile->setCurrentRow(2);  // lines above the selection are ignored
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    d.CmdConvertClick();
    EXPECT_EQ(DlgParam, "OK");
    const QByteArray out = vxtest::ReadFile(path("new.a"));
    EXPECT_TRUE(out.contains("HD 0304" + QByteArray(28, '0') + "\t; 20h\r\n"));
    EXPECT_EQ(win->StBar->panel1->text(), " Now Converting data...");

    // Cancel in the question: nothing happens.
    QFile::remove(path("new.a"));
    d.CmdConvertClick();
    EXPECT_FALSE(QFile::exists(path("new.a")));
    // No new file: the failure box.
    d.NewFile.clear();
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    d.CmdConvertClick();
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, "Failed to making the convert data.");
    EXPECT_EQ(boxes().back().title, "ERROR!");
    EXPECT_EQ(DlgParam, "");
    // A new file the system refuses: the box says why, the old file stands.
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    vxtest::WriteFile(locked + "/new.a", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked + "/new.a").constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    d.NewFile = locked + "/new.a";
    {
        vxtest::Unprivileged as;
        ASSERT_TRUE(as.ok()) << "root could not act as an unprivileged user";
        platform::msgBoxScript().answers = {platform::Answer::Ok};
        d.CmdConvertClick();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0755), 0);
    EXPECT_EQ(boxes().back().text, "Failed to making the convert data.\r\n\r\nThe folder cannot be written.");
    EXPECT_EQ(vxtest::ReadFile(locked + "/new.a"), "old");
    EXPECT_EQ(DlgParam, "");
    // A pipe at the new file's name: refused, and left as it is.
    ASSERT_TRUE(vxtest::MakePipe(path("pipe.a")));
    d.NewFile = path("pipe.a");
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    d.CmdConvertClick();
    EXPECT_EQ(boxes().back().text,
              "Failed to making the convert data.\r\n\r\nA pipe, a device or a socket has that name.");
    EXPECT_TRUE(vxtest::IsPipe(path("pipe.a")));
    EXPECT_EQ(DlgParam, "");
    // An empty base file ends in the failure box as well.
    vxtest::WriteFile(path("empty.a"), "");
    platform::fileDialogScript().paths = {path("empty.a"), path("new2.a")};
    d.CmdBaseFileClick();
    d.CmdNewFileClick();
    EXPECT_EQ(d.LstBaseFile->count(), 0);
    const size_t before = boxes().size();
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    d.CmdConvertClick();
    ASSERT_EQ(boxes().size(), before + 2);
    EXPECT_EQ(boxes().back().text, "Failed to making the convert data.");
    EXPECT_FALSE(QFile::exists(path("new2.a")));
}

TEST_F(FontConvDialogTest, ToolMenuOpensTheConverter) {
    bool shown = false;
    platform::SetModalDriver([&](QDialog *dlg) {
        auto *d = qobject_cast<DlgFConv *>(dlg);
        shown = d != nullptr;
        if (d) QTest::mouseClick(d->CmdClose, Qt::LeftButton);
    });
    Handlers.MnuToolFontConvert();
    EXPECT_TRUE(shown);
    EXPECT_EQ(win->StBar->panel1->text(), " Font Data Convert");
}

TEST_F(FontConvDialogTest, ReadFontDataDialog) {
    FirstCode = 0x20;
    LastCode = 0x7F;
    TableAdr = {0, 0x40, 0};
    CurCodePage = 2;
    FontType = 0;
    BytesPerGlyph[0] = 2;
    ShownRows = TableRows::LowerCodes;
    RomPage.fill('0');
    vxtest::WriteFile(path("one.a"), "HD 4142\r\n");
    DlgParam = path("one.a");
    {
        DlgFntRD d;
        ASSERT_EQ(d.LstFontData->count(), 1);
        EXPECT_EQ(d.LstFontData->item(0)->text(), " Failed Font Data reading");
        EXPECT_FALSE(d.CmdRead->isEnabled());
        EXPECT_TRUE(DlgFlag);
    }
    vxtest::WriteFile(path("f.a"), "; x\nHD 4142\nHD 4344\nHD 4546\n");
    DlgParam = path("f.a");
    DlgFntRD d;
    EXPECT_EQ(d.CboStartCode->itemText(0x21), " 41h");
    EXPECT_EQ(d.LstFontData->item(1)->text(), " HD 4142");
    d.CboStartCode->setCurrentIndex(0x21);
    d.CboEndCode->setCurrentIndex(0x22);
    RomEdited = false;
    d.CmdReadClick();
    EXPECT_FALSE(DlgFlag);
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(ReadGlyphHex({0, 0x40, 2 * 0x21}, 6), "414243440000");
    EXPECT_EQ(GlyphMark[2][0x41][0], MarkChanged);
    EXPECT_EQ(GlyphMark[2][0x43][0], MarkNone);

    // Reading from a line after the data stores nothing, and is an edit
    // all the same.
    vxtest::WriteFile(path("g.a"), "HD 4142\n; end\n");
    DlgParam = path("g.a");
    DlgFntRD after;
    ASSERT_EQ(after.LstFontData->count(), 2);
    after.LstFontData->setCurrentRow(1);
    const QByteArray image(RomPage.data(), qsizetype(RomPage.size()));
    const auto marks = GlyphMark;
    RomEdited = false;
    after.CmdReadClick();
    EXPECT_FALSE(DlgFlag);
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(QByteArray(RomPage.data(), qsizetype(RomPage.size())), image);
    EXPECT_EQ(GlyphMark, marks);
}

TEST_F(FontConvDialogTest, ReadFontDataCommand) {
    // The international view has no code page table to read into.
    CurCodePage = 0;
    Handlers.MnuFileReadFont();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(platform::fileDialogScript().requests.empty());
    // A code page view: the file dialog, then the dialog; Cancel reads nothing.
    CurCodePage = 1;
    FirstCode = 0x20;
    LastCode = 0x7F;
    vxtest::WriteFile(path("f.a"), "HD 4142\nHD 4344\n");
    platform::fileDialogScript().paths = {path("f.a")};
    bool shown = false;
    platform::SetModalDriver([&](QDialog *dlg) {
        auto *d = qobject_cast<DlgFntRD *>(dlg);
        shown = d && d->LblFileName->text() == path("f.a");
        if (d) QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    });
    RomEdited = false;
    Handlers.MnuFileReadFont();
    EXPECT_TRUE(shown);
    ASSERT_EQ(platform::fileDialogScript().requests.size(), 1u);
    EXPECT_EQ(platform::fileDialogScript().requests[0].title, "Read Font Data");
    EXPECT_EQ(win->StBar->panel1->text(), " Now Reading Font Data...");
    EXPECT_TRUE(DlgFlag);
    EXPECT_FALSE(RomEdited);
}

}  // namespace
