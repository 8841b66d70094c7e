// Font source text: the code page exports against fixtures per style and
// layout family, nasm and srec_cat on the exports, and the import reader's
// lines and glyphs.
#include "FontSourceExports.h"

#include "model/FileText.h"
#include "model/FontImport.h"
#include "model/FontSource.h"
#include "model/GlyphCodec.h"
#include "model/WholeFile.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>

using namespace vx;

namespace {

const QString kFix = QStringLiteral(VX_FIXTURES "/");

class FontSourceTest : public ::testing::Test {
protected:
    void Put(std::uint32_t a, const QString &hex) { WriteGlyphHex(*img, RomAddress::fromLinear(a), hex); }
    QString path(const QString &name) const { return dir.filePath(name); }

    std::unique_ptr<RomImage> img = std::make_unique<RomImage>();  // every digit "0"
    QTemporaryDir dir;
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
        for (int i = 0; i <= c.last - c.first; ++i) Put(c.adr + i * n, vxtest::TestGlyph(c.seed + i, n));
        const auto lines =
            BuildCodePageFont(*img, vxtest::Export(c.style, c.layout, c.xb, c.yb, c.adr, c.first, c.last));
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(vxtest::Joined(*lines), vxtest::ReadFile(kFix + c.fixture));
    }
}

TEST_F(FontSourceTest, MotorolaStyleRecordsPerGlyph) {
    // First glyph led by three FFh bytes, the second all FFh; bank 1 into bank 2.
    Put(0x01FFE0, "FFFFFF" + vxtest::TestGlyph(1, 33));
    Put(0x01FFE0 + 36, QString(72, 'F'));
    Put(0x01FFE0 + 72, vxtest::TestGlyph(2, 36));
    const auto lines = BuildCodePageFont(*img, vxtest::Export(0, UpToDown, 12, 3, 0x01FFE0, 0x20, 0x22));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(vxtest::Joined(*lines), vxtest::ReadFile(kFix + "font_cp_mot.hex"));
    EXPECT_EQ(vxtest::ToolExitCode("srec_cat", {kFix + "font_cp_mot.hex", "-o", "/dev/null"}), 0);
    // A glyph that would run past the image's end fails the export.
    EXPECT_FALSE(BuildCodePageFont(*img, vxtest::Export(1, UpToDown, 12, 3, 0x1FFFF0, 0x20, 0x20)).has_value());
}

TEST_F(FontSourceTest, DbExportAssemblesToTheGlyphBytes) {
    const std::uint32_t adr = 0x003000;
    QString all;
    for (int i = 0; i < 0x60; ++i) all += vxtest::TestGlyph(i, 36);
    Put(adr, all);
    std::memcpy(img->digits(RomAddress::fromLinear(adr)), "ab", 2);  // lower case stays as held
    all.replace(0, 2, "ab");
    const auto lines = BuildCodePageFont(*img, vxtest::Export(1, UpToDown, 12, 3, adr, 0x20, 0x7F));
    ASSERT_TRUE(lines.has_value());
    ASSERT_TRUE(WriteWholeFile(path("font.asm"), FileBytes(*lines, {})));
    ASSERT_EQ(vxtest::ToolExitCode("nasm", {"-f", "bin", "-o", path("font.bin"), path("font.asm")}), 0);
    EXPECT_EQ(vxtest::ReadFile(path("font.bin")), HexToBytes(all));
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
        {" .data.b h'123,h'41", "1241"},   // the two digits after h'
        {" .data.b h'41,\vh'42", "4142"},  // any white space between items
        {" DB 0XYh,041h", ""},             // non-hexadecimal digits: the line is skipped
        {" S1130010000102030405060708090A0B0C0D0E0F64", ""},
        {" ; ===== 20h =====", ""},
        {" LABEL: DB 041h", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SourceLineDigits(c.line, kImportLineRules), c.digits);
    }
}

TEST(FontImportLines, OneLongLineIsReadInOnePass) {
    // A font source of one line of 300000 items: read item by item, not by
    // cutting the rest of the line after each (which took hours).
    QString db = QStringLiteral("\tDB\t");
    QString dataB = QStringLiteral("\t.data.b\t");
    QString want;
    for (int i = 0; i < 300000; ++i) {
        const QString two = vxtest::HexByte(i & 0xFF);
        db += QStringLiteral("0") + two + QStringLiteral("h, ");
        dataB += QStringLiteral("h'") + two + QStringLiteral(", ");
        want += two;
    }
    EXPECT_EQ(SourceLineDigits(db, kImportLineRules), want);
    EXPECT_EQ(SourceLineDigits(dataB, kImportLineRules), want);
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

}  // namespace
