// Font source export and import over the open set: the international file,
// exports read back into the table, and both through Save as and Read Font
// data, with srec_cat on the Motorola style files.
#include "FontSourceExports.h"
#include "TestSupport.h"

#include "core/DlgFntRD.h"
#include "core/DlgSave.h"
#include "core/FontImport.h"
#include "core/FontSource.h"
#include "core/Glyph.h"
#include "core/Handlers.h"

#include <QRegularExpression>

using namespace vx;

namespace {

const QString kFix = QStringLiteral(VX_FIXTURES "/");

class FontSourceTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        RomPage.fill('0');
    }
    void Put(std::uint32_t a, const QString &hex) { WriteGlyphHex(RomPage, RomAddress::fromLinear(a), hex); }
    // Set 1 open with font type f of xb x yb bytes in the Up to Down layout.
    void OpenSet(int f, int xb, int yb) {
        CurRom = 1;
        RomCount = 1;
        FontType = f;
        GlyphLayout = UpToDown;
        FontXBytes[f] = xb;
        FontYBytes[f] = yb;
        BytesPerGlyph[f] = xb * yb;
        ShownModelName = "TM-T1";
        ShownRomVersion = "1.00";
    }
};

TEST_F(FontSourceTest, InternationalFileSkipsAbsentSets) {
    OpenSet(1, 5, 1);
    const char *names[5] = {"", "U.S.A.", "France", "UK", "Germany"};
    for (int n = 1; n <= 4; ++n) {
        IntlChars[n] = names[n];
        QString fontB;
        for (int k = 0; k < 12; ++k) {
            const RomAddress a{0, 5 + n, 5 * k};
            fontB += a.text();
            Put(a.linear(), n == 1 && k == 3 ? QString(10, 'F') : vxtest::TestGlyph(n * 16 + k, 5));
        }
        if (n == 4) fontB.replace(12, 6, "000000");        // slot 3 has no glyph
        if (n == 3) fontB = QString(72, '0');              // no glyphs for font B
        RomData[1][IntlCharRowBase + n] = QString(72, '1') + fontB;
    }
    QString presence(80, '0');
    presence[60] = presence[62] = presence[63] = '1';  // sets 1, 3, 4; set 2 absent
    RomData[1][PresenceRow] = presence;

    IntlExport e;
    e.style = 1;
    e.fontType = 1;
    e.layout = UpToDown;
    e.xb = 5;
    e.yb = 1;
    e.bytesPerGlyph = 5;
    e.modelName = "TM-T1";
    e.romVersion = "1.00";
    e.date = "Jan.02.2026";
    e.time = "09:05";
    for (int n = 1; n <= 20; ++n) e.rows[n] = RomData[1][IntlCharRowBase + n], e.names[n] = IntlChars[n];
    e.presence = presence;
    auto lines = BuildIntlCharFont(RomPage, e);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(vxtest::Joined(*lines), vxtest::ReadFile(kFix + "font_in_db.a"));
    e.style = 0;
    lines = BuildIntlCharFont(RomPage, e);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(vxtest::Joined(*lines), vxtest::ReadFile(kFix + "font_in_mot.hex"));
    EXPECT_EQ(vxtest::ToolExitCode("srec_cat", {kFix + "font_in_mot.hex", "-o", "/dev/null"}), 0);

    // Through the writer of Save as; a slot beyond bank 1Fh fails it.
    EXPECT_TRUE(SaveIntlCharFont(path("in.hex"), 0));
    EXPECT_EQ(vxtest::ReadFile(path("in.hex")), vxtest::ReadFile(kFix + "font_in_mot.hex"));
    RomData[1][IntlCharRowBase + 1].replace(72, 2, "20");
    EXPECT_EQ(SaveIntlCharFont(path("bad.hex"), 0).fault, WriteFault::DataUnfit);
    EXPECT_FALSE(QFile::exists(path("bad.hex")));
}

TEST_F(FontSourceTest, ExportsReadBackToTheSameBytes) {
    const std::uint32_t adr = 0x004100;
    const RomAddress table = RomAddress::fromLinear(adr);
    QString all;
    for (int i = 0; i < 0x60; ++i) all += vxtest::TestGlyph(i + 3, 36);
    for (int style : {1, 2, 3}) {
        SCOPED_TRACE(style);
        Put(adr, all);
        const auto lines = BuildCodePageFont(RomPage, vxtest::Export(style, UpToDown, 12, 3, adr, 0x20, 0x7F));
        ASSERT_TRUE(lines.has_value());
        ASSERT_TRUE(WriteTextFile(path("rt.a"), *lines));
        QString text;
        ASSERT_TRUE(ReadTextFile(path("rt.a"), text));
        QStringList items;
        for (const QString &l : SplitLines(text)) items << " " + l;
        Put(adr, QString(all.size(), '0'));
        GlyphMark = {};
        const QStringList glyphs = CollectImportGlyphs(items, 0, 0x60, 36);
        EXPECT_EQ(StoreImportGlyphs(glyphs, table, 0x20, 0x20, 36, 3, 0), 0x60);
        EXPECT_EQ(ReadGlyphHex(table, 36), all.left(72));
        EXPECT_EQ(QString::fromLatin1(RomPage.digits(table), all.size()), all);
        EXPECT_EQ(GlyphMark[3][0x20][0], MarkChanged);
        EXPECT_EQ(GlyphMark[3][0x7F][0], MarkChanged);
    }
    // Start code 41h, end code 43h: only those glyphs change.
    Put(adr, all);
    StoreImportGlyphs({QString(72, 'A'), QString(72, 'B'), QString(72, 'C')}, table, 0x20, 0x41, 36, 3, 0);
    const QString now = QString::fromLatin1(RomPage.digits(table), all.size());
    EXPECT_EQ(now.left(72 * 0x21), all.left(72 * 0x21));
    EXPECT_EQ(now.mid(72 * 0x21, 72 * 3), QString(72, 'A') + QString(72, 'B') + QString(72, 'C'));
    EXPECT_EQ(now.mid(72 * 0x24), all.mid(72 * 0x24));
    // Nothing is written past the end of the image.
    EXPECT_EQ(StoreImportGlyphs({QString(72, 'A'), QString(72, 'B')}, RomAddress::fromLinear(0x1FFFC0), 0, 0, 36,
                                3, 0),
              1);
}

// ---- through Save as and Read Font data -----------------------------------

class FontSourceSaveAsTest : public FontSourceTest {
protected:
    void SetUp() override {
        FontSourceTest::SetUp();
        OpenSet(0, 5, 1);
        RomData[1][FlagsRow] = "0030";
        RomFileName = path("DEMO.hex");
        ShownCodePage = "PC850";
    }
    // Code page 2 shown as the upper half of a table at 003000h.
    void ShowUpperHalf() {
        CurCodePage = 2;
        FirstCode = 0;
        LastCode = 0x7F;
        TableAdr = {0, 0x30, 0};
        ShownRows = TableRows::UpperCodes;
    }
    // Save as with the kind and style chosen in the dialog, into file.
    void SaveAs(int kind, int style, const QString &file) {
        platform::SetModalDriver([=](QDialog *dlg) {
            auto *d = qobject_cast<DlgSave *>(dlg);
            ASSERT_NE(d, nullptr);
            d->OptKindDataClick(kind);
            d->OptDataStyleClick(style);
            d->CmdSaveClick();
        });
        platform::fileDialogScript().paths = {file};
        Handlers.MnuFileSave();
    }
};

TEST_F(FontSourceSaveAsTest, UpperHalfCodePageSavedAndReadBack) {
    // The upper half of a code page, 5 x 7 glyphs from 003000h on.
    ShowUpperHalf();
    QString all;
    for (int i = 0; i < 128; ++i) all += vxtest::TestGlyph(i, 5);
    all.replace(10 * 5, 10, QString(10, 'F'));     // 85h: all FFh, no record
    all.replace(10 * 6, 10, "FFFFFF0102");          // 86h: leading run trimmed
    Put(0x3000, all);

    SaveAs(1, 1, path("up.a"));
    EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
    QString text;
    ASSERT_TRUE(ReadTextFile(path("up.a"), text));
    const QStringList lines = SplitLines(text);
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[0], ";  Model:TM-T1   Ver:1.00");
    EXPECT_TRUE(lines[1].startsWith("; ===== PC850    [Font-A] =====   ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], ";     ( 80h --- FFh )");
    EXPECT_EQ(lines[5], "; ===== 80h =====");
    EXPECT_EQ(lines[6], "\tDB\t0" + all.mid(0, 2) + "h,0" + all.mid(2, 2) + "h,0" + all.mid(4, 2) + "h,0" +
                            all.mid(6, 2) + "h,0" + all.mid(8, 2) + "h\t; 80h");

    // Motorola style: the glyphs at their own addresses, read back by srec_cat.
    SaveAs(1, 0, path("up.hex"));
    EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
    ASSERT_EQ(vxtest::ToolExitCode("srec_cat", {path("up.hex"), "-fill", "0xFF", "0x3000", "0x3280", "-crop", "0x3000",
                                   "0x3280", "-offset", "-0x3000", "-o", path("up.bin"), "-binary"}),
              0);
    EXPECT_EQ(vxtest::ReadFile(path("up.bin")), HexToBytes(all));

    // Read Font data puts the DB file back; both code lists count from 80h.
    Put(0x3000, QString(all.size(), '0'));
    platform::fileDialogScript().paths = {path("up.a")};
    QString firstItem, lastItem;
    platform::SetModalDriver([&](QDialog *dlg) {
        auto *d = qobject_cast<DlgFntRD *>(dlg);
        ASSERT_NE(d, nullptr);
        firstItem = d->CboStartCode->itemText(0);
        lastItem = d->CboEndCode->currentText();
        d->CmdReadClick();
    });
    RomEdited = false;
    Handlers.MnuFileReadFont();
    EXPECT_EQ(firstItem, " 80h");
    EXPECT_EQ(lastItem, " FFh");
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(QString::fromLatin1(RomPage.digits({0, 0x30, 0}), all.size()), all);
    EXPECT_EQ(GlyphMark[2][0][0], MarkChanged);
    EXPECT_EQ(GlyphMark[2][0x7F][0], MarkChanged);
}

// Glyphs held in lower case (as read from a file) lose their FFh runs in the
// Motorola style as upper-case ones do.
TEST_F(FontSourceSaveAsTest, MotorolaStyleDropsLowerCaseFFRuns) {
    ShowUpperHalf();
    QString all = QString(10 * 128, '0');
    all.replace(10 * 5, 10, "ffffffffff");  // 85h: all FFh, no record
    all.replace(10 * 6, 10, "ffffff0102");  // 86h: the leading run dropped
    all.replace(10 * 7, 10, "a1fFFf0000");  // 87h: a run of two stays
    std::memcpy(RomPage.digits({0, 0x30, 0}), all.toLatin1().constData(), all.size());  // case as held
    SaveAs(1, 0, path("low.hex"));
    EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
    QString text;
    ASSERT_TRUE(ReadTextFile(path("low.hex"), text));
    const QStringList lines = SplitLines(text);
    EXPECT_TRUE(lines.contains("S10530210102A6"));
    EXPECT_TRUE(lines.contains("S1083023A1FFFF0000" + Hex2(255 - ((8 + 0x30 + 0x23 + 0xA1 + 0xFF + 0xFF) & 0xFF))));
    EXPECT_FALSE(text.contains("FFFFFF")) << "no run of three FFh bytes is written";
    EXPECT_FALSE(text.contains(QRegularExpression("^S1..3019", QRegularExpression::MultilineOption)));
    EXPECT_EQ(text, text.toUpper());
}

// Save as of the shown code page in each style: a table whose last glyph
// ends on the image's last byte is saved whole; one a byte further runs past
// the end, and is a failure that names why (the data make no file) and
// leaves the file already there as it was.
TEST_F(FontSourceSaveAsTest, CodePageTableRunningPastTheImageEndFails) {
    CurCodePage = 2;
    FirstCode = 0x20;
    LastCode = 0x7F;  // 96 glyphs of 5 bytes
    ShownRows = TableRows::LowerCodes;
    const std::uint32_t fits = kImageBytes - 96 * 5;
    QString all;
    for (int i = 0; i < 96; ++i) all += vxtest::TestGlyph(i + 1, 5);
    Put(fits, all);
    const QString last = all.right(10);
    const char *lastLine[4] = {nullptr, "\tDB\t0%1h,0%2h,0%3h,0%4h,0%5h\t; 7Fh", "\t.data.b\th'%1,h'%2,h'%3,h'%4,h'%5\t; 7Fh",
                               "HD %1%2%3%4%5   ;7Fh"};
    for (int style = 0; style <= 3; ++style) {
        SCOPED_TRACE(style);
        const QString file = path(QStringLiteral("cp%1.a").arg(style));
        TableAdr = RomAddress::fromLinear(fits);
        SaveAs(1, style, file);
        EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
        EXPECT_FALSE(DlgFlag);
        QString text;
        ASSERT_TRUE(ReadTextFile(file, text));
        const QStringList lines = SplitLines(text);
        if (style == 0) {
            // The last glyph's S2 record, at 1FFFFBh, before the end record.
            ASSERT_GE(lines.size(), 2);
            EXPECT_TRUE(lines[lines.size() - 2].startsWith("S2091FFFFB" + last)) << lines[lines.size() - 2].toStdString();
        } else {
            QString want = QString::fromLatin1(lastLine[style]);
            for (int b = 0; b < 5; ++b) want = want.arg(last.mid(2 * b, 2));
            EXPECT_TRUE(lines.contains(want)) << want.toStdString();
        }

        TableAdr = RomAddress::fromLinear(fits + 1);
        vxtest::WriteFile(file, "old\r\n");
        EXPECT_EQ(SaveCodePageFont(file, style).fault, WriteFault::DataUnfit);
        SaveAs(1, style, file);
        EXPECT_EQ(win->StBar->panel1->text(), " Failed to save the ROM data");
        EXPECT_TRUE(DlgFlag);
        EXPECT_EQ(vxtest::ReadFile(file), "old\r\n");
    }
}

TEST_F(FontSourceSaveAsTest, FailedInternationalSaveKeepsTheOldFile) {
    CurCodePage = 0;
    IntlChars[1] = "U.S.A.";
    QString presence(80, '0');
    presence[60] = '1';
    RomData[1][PresenceRow] = presence;
    RomData[1][IntlCharRowBase + 1] = "200000" + QString(66, '0');  // bank 20h lies outside the image
    vxtest::WriteFile(path("in.a"), "old\r\n");
    SaveAs(3, 1, path("in.a"));
    EXPECT_EQ(win->StBar->panel1->text(), " Failed to save the ROM data");
    EXPECT_EQ(vxtest::ReadFile(path("in.a")), "old\r\n");
}

TEST_F(FontSourceSaveAsTest, SharedFileDialogKeepsItsFolder) {
    CurCodePage = 2;
    FirstCode = 0x20;
    LastCode = 0x7F;
    const auto &reqs = platform::fileDialogScript().requests;
    CommonDlgInitDir = "/fonts/last.a";
    SaveAs(1, 1, "");  // a font source save starts where the dialog last was
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs.back().initDir, "/fonts");  // its folder; no file is offered
    SaveAs(0, 0, "");  // an image save starts at the open ROM file, and the dialog keeps it
    EXPECT_EQ(reqs.back().initDir, dir.path());
    EXPECT_EQ(CommonDlgInitDir, path("DEMO.hex"));
    platform::fileDialogScript().paths = {""};
    Handlers.MnuFileReadFont();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs.back().title, "Read Font Data");
    EXPECT_EQ(reqs.back().initDir, dir.path());
    for (const auto &r : reqs) EXPECT_TRUE(r.fileName.isEmpty());
}

}  // namespace
