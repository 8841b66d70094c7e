// Font source export and import: fixtures per style and layout family, the
// international file, nasm and srec_cat on the exports, and read-back.
#include "TestSupport.h"

#include "core/DlgFntRD.h"
#include "core/DlgSave.h"
#include "core/FontImport.h"
#include "core/FontSource.h"
#include "core/Glyph.h"
#include "core/Handlers.h"

#include <QProcess>
#include <QRegularExpression>

using namespace vx;

namespace {

const QString kFix = QStringLiteral(VX_FIXTURES "/");

// The glyph bytes the fixtures were made from.
QString TestGlyph(int seed, int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += Hex2((seed * 31 + i * 7 + 1) & 0xFF);
    return s;
}

QByteArray Joined(const QStringList &lines) {
    QByteArray b;
    for (const QString &l : lines) b += l.toUtf8() + "\r\n";
    return b;
}

int RunTool(const QString &prog, const QStringList &args) {
    QProcess p;
    p.start(prog, args);
    if (!p.waitForFinished(vxtest::kHangSeconds * 1000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

CodePageExport Export(int style, int layout, int xb, int yb, std::uint32_t adr, int first, int last) {
    CodePageExport e;
    e.style = style;
    e.layout = layout;
    e.xb = xb;
    e.yb = yb;
    e.bytesPerGlyph = xb * yb;
    e.tableAdr = RomAddress::fromLinear(adr);
    e.firstCode = first;
    e.lastCode = last;
    e.modelName = "TM-T1";
    e.romVersion = "1.00";
    e.codePageName = "PC437";
    e.date = "Jan.02.2026";
    e.time = "09:05";
    return e;
}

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
        win->LblModelName->setText("TM-T1");
        win->LblROMVersion->setText("1.00");
    }
};

TEST_F(FontSourceTest, CodePageFilesMatchFixtures) {
    struct Case {
        const char *fixture;
        int style, layout, xb, yb;
        std::uint32_t adr;
        int first, last, seed;
    };
    const Case cases[] = {
        {"font_cp_db_1224.a", 1, UpToDown, 12, 3, 0x012345, 0x2F, 0x30, 0},     // comment line + 12 column lines
        {"font_cp_datab_816.src", 2, LeftToRight, 1, 16, 0x000200, 0x41, 0x42, 5},  // 16 row lines, tail comment
        {"font_cp_hd_57.cgh", 3, UpToDown, 5, 1, 0x000300, 0x41, 0x42, 9},
        {"font_cp_db_57.a", 1, DownToUp, 5, 1, 0x000300, 0x41, 0x42, 9},       // one line, tail comment
        {"font_cp_db_516.a", 1, UpToDown, 5, 2, 0x000400, 0x41, 0x41, 12},     // 10 bytes: comment line, one line
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const int n = c.xb * c.yb;
        for (int i = 0; i <= c.last - c.first; ++i) Put(c.adr + i * n, TestGlyph(c.seed + i, n));
        const auto lines = BuildCodePageFont(RomPage, Export(c.style, c.layout, c.xb, c.yb, c.adr, c.first, c.last));
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(Joined(*lines), vxtest::ReadFile(kFix + c.fixture));
    }
}

TEST_F(FontSourceTest, MotorolaStyleRecordsPerGlyph) {
    // First glyph led by three FFh bytes, the second all FFh; bank 1 into bank 2.
    Put(0x01FFE0, "FFFFFF" + TestGlyph(1, 33));
    Put(0x01FFE0 + 36, QString(72, 'F'));
    Put(0x01FFE0 + 72, TestGlyph(2, 36));
    const auto lines = BuildCodePageFont(RomPage, Export(0, UpToDown, 12, 3, 0x01FFE0, 0x20, 0x22));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(Joined(*lines), vxtest::ReadFile(kFix + "font_cp_mot.hex"));
    EXPECT_EQ(RunTool("srec_cat", {kFix + "font_cp_mot.hex", "-o", "/dev/null"}), 0);
    // A glyph that would run past the image's end fails the export.
    EXPECT_FALSE(BuildCodePageFont(RomPage, Export(1, UpToDown, 12, 3, 0x1FFFF0, 0x20, 0x20)).has_value());
}

TEST_F(FontSourceTest, DbExportAssemblesToTheGlyphBytes) {
    const std::uint32_t adr = 0x003000;
    QString all;
    for (int i = 0; i < 0x60; ++i) all += TestGlyph(i, 36);
    Put(adr, all);
    std::memcpy(RomPage.digits(RomAddress::fromLinear(adr)), "ab", 2);  // lower case stays as held
    all.replace(0, 2, "ab");
    const auto lines = BuildCodePageFont(RomPage, Export(1, UpToDown, 12, 3, adr, 0x20, 0x7F));
    ASSERT_TRUE(lines.has_value());
    ASSERT_TRUE(WriteTextFile(path("font.asm"), *lines));
    ASSERT_EQ(RunTool("nasm", {"-f", "bin", "-o", path("font.bin"), path("font.asm")}), 0);
    EXPECT_EQ(vxtest::ReadFile(path("font.bin")), HexToBytes(all));
}

TEST_F(FontSourceTest, InternationalFileSkipsAbsentSets) {
    OpenSet(1, 5, 1);
    const char *names[5] = {"", "U.S.A.", "France", "UK", "Germany"};
    for (int n = 1; n <= 4; ++n) {
        IntlChars[n] = names[n];
        QString fontB;
        for (int k = 0; k < 12; ++k) {
            const RomAddress a{0, 5 + n, 5 * k};
            fontB += a.text();
            Put(a.linear(), n == 1 && k == 3 ? QString(10, 'F') : TestGlyph(n * 16 + k, 5));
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
    EXPECT_EQ(Joined(*lines), vxtest::ReadFile(kFix + "font_in_db.a"));
    e.style = 0;
    lines = BuildIntlCharFont(RomPage, e);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(Joined(*lines), vxtest::ReadFile(kFix + "font_in_mot.hex"));
    EXPECT_EQ(RunTool("srec_cat", {kFix + "font_in_mot.hex", "-o", "/dev/null"}), 0);

    // Through the writer of Save as; a slot beyond bank 1Fh fails it.
    SaveIntlCharFont(path("in.hex"), 0);
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(vxtest::ReadFile(path("in.hex")), vxtest::ReadFile(kFix + "font_in_mot.hex"));
    RomData[1][IntlCharRowBase + 1].replace(72, 2, "20");
    SaveIntlCharFont(path("bad.hex"), 0);
    EXPECT_TRUE(DlgFlag);
    EXPECT_FALSE(QFile::exists(path("bad.hex")));
}

// ---- import ---------------------------------------------------------------

TEST(FontImportLines, DigitsPerLine) {
    const struct {
        const char *line, *digits;
    } cases[] = {
        {" \tDB\t041h,0A2h,0ffh\t; 41h", "41A2FF"},
        {" \t.data.b\th'41,h'a2", "41A2"},
        {" HD 0102A0   ;41h", "0102A0"},
        {" hd 01 02", ""},                 // blanks are not glyph digits: skipped
        {" HD 012", ""},                   // odd count
        {" DB 041h,1h,042h", "41"},        // stops at the short item
        {" .data.b h'4,h'41", ""},         // one digit: the line ends at once
        {" DB 0XYh,041h", ""},             // non-hexadecimal digits: the line is skipped
        {" S1130010000102030405060708090A0B0C0D0E0F64", ""},
        {" ; ===== 20h =====", ""},
        {" LABEL: DB 041h", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ImportLineDigits(c.line), c.digits);
    }
}

TEST(FontImportLines, OneLongLineIsReadInOnePass) {
    // A font source of one line of 300000 items: read item by item, not by
    // cutting the rest of the line after each (which took hours).
    QString db = QStringLiteral("\tDB\t");
    QString dataB = QStringLiteral("\t.data.b\t");
    QString want;
    for (int i = 0; i < 300000; ++i) {
        const QString two = Hex2(i & 0xFF);
        db += QStringLiteral("0") + two + QStringLiteral("h, ");
        dataB += QStringLiteral("h'") + two + QStringLiteral(", ");
        want += two;
    }
    EXPECT_EQ(ImportLineDigits(db), want);
    EXPECT_EQ(ImportLineDigits(dataB), want);
}

TEST(FontImportLines, OneGlyphPerLineAndPadding) {
    // One HD line with three 2-byte glyphs, then two lines of anything.
    const QStringList three = {" HD 111122223333", " ; comment", " junk"};
    EXPECT_EQ(CollectImportGlyphs(three, 0, 10, 2), QStringList({"1111", "2222", "3333"}));
    // As the last line: one glyph on the line, one after the loop, the third dropped.
    EXPECT_EQ(CollectImportGlyphs({" ; head", " HD 111122223333"}, 0, 10, 2), QStringList({"1111", "2222"}));
    // A short last glyph is completed with FFh.
    EXPECT_EQ(CollectImportGlyphs({" DB 041h,042h", " DB 043h"}, 0, 10, 2), QStringList({"4142", "43FF"}));
    // The range limits the glyphs; reading starts at the chosen line.
    EXPECT_EQ(CollectImportGlyphs({" HD 1111", " HD 2222", " HD 3333"}, 1, 1, 2), QStringList({"2222"}));
    EXPECT_TRUE(CollectImportGlyphs({" HD 1111"}, 1, 5, 2).isEmpty());
}

TEST_F(FontSourceTest, ExportsReadBackToTheSameBytes) {
    const std::uint32_t adr = 0x004100;
    const RomAddress table = RomAddress::fromLinear(adr);
    QString all;
    for (int i = 0; i < 0x60; ++i) all += TestGlyph(i + 3, 36);
    for (int style : {1, 2, 3}) {
        SCOPED_TRACE(style);
        Put(adr, all);
        const auto lines = BuildCodePageFont(RomPage, Export(style, UpToDown, 12, 3, adr, 0x20, 0x7F));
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
    for (int i = 0; i < 128; ++i) all += TestGlyph(i, 5);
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
    ASSERT_EQ(RunTool("srec_cat", {path("up.hex"), "-fill", "0xFF", "0x3000", "0x3280", "-crop", "0x3000",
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
