// The font converter: reading rules, layout round trips, spare bits, the
// output form, and nasm on its DB output.
#include "ModelSupport.h"

#include "model/FileText.h"
#include "model/FontConv.h"
#include "model/GlyphCodec.h"
#include "model/WholeFile.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace vx;

namespace {

QString TestGlyph(int seed, int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += vxtest::HexByte((seed * 53 + i * 11 + 5) & 0xFF);
    return s;
}

FontConvSettings Conv(int w, int h, int from, int to, int style, int s, int e) {
    FontConvSettings c;
    c.width = w;
    c.height = h;
    c.baseLayout = from;
    c.newLayout = to;
    c.lineStyle = style;
    c.startCode = s;
    c.endCode = e;
    c.date = "Jan.02.2026";
    c.time = "09:05";
    return c;
}

// The data lines of a converted file as the next conversion's input.
QStringList AsItems(const QStringList &lines) {
    QStringList items;
    for (const QString &l : lines) items << " " + l;
    return items;
}

TEST(FontConvLines, ReadingRules) {
    const struct {
        const char *line, *digits;
    } cases[] = {
        {" \tdb\t041h,0A2h\t; 20h", "41A2"},
        {" DB 41h,1h,42h", "41"},            // ends at the item whose H, stands at position 2
        {" DB 0123h,41h", "2341"},           // the last two characters of an item
        {" .data.b h'4,h'41", ""},           // first item of one digit ends the line
        {" .data.b h'123,h'41", "2341"},     // the last two characters of an item
        {" .data.b h'41,\vh'42", "41"},      // only blanks between items
        {" HD 0102A0\t; 20h", "0102A0"},
        {" HD 012", ""},                     // odd: nothing
        {" HD 01 02", ""},                   // non-hexadecimal glyph digits: skipped
        {";   ===== 20h =====", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SourceLineDigits(c.line, kConvLineRules), c.digits);
    }
}

TEST(FontConv, UpToDownToLeftToRightAndBack) {
    QStringList base;
    QString digits;
    for (int c = 0x20; c <= 0x7F; ++c) {
        const QString g = TestGlyph(c, 36);
        digits += g;
        base << "; " + vxtest::HexByte(c) + "h";
        for (int k = 0; k < 12; ++k) base << "\tDB\t0" + g.mid(6 * k, 2) + "h,0" + g.mid(6 * k + 2, 2) + "h,0" + g.mid(6 * k + 4, 2) + "h";
    }
    // A 12 x 24 column glyph keeps every bit of its three bytes.
    const QStringList rows = BuildConvertedFont(CollectConvDigits(AsItems(base), 0), Conv(12, 24, 0, 2, 0, 0x20, 0x7F));
    ASSERT_EQ(rows.size(), 3 + 0x60 * 25);
    EXPECT_EQ(rows[0], ";  Glyphcrafts  Ver.3   Convert Data  Jan.02.2026  09:05");
    EXPECT_EQ(rows[1], ";   Code: 20h -- 7Fh");
    EXPECT_EQ(rows[2], ";");
    EXPECT_EQ(rows[3], ";   ===== 20h =====");
    EXPECT_TRUE(rows[4].startsWith("\tdb\t0"));
    EXPECT_EQ(rows[4].count(','), 1);  // two items per row line

    const QStringList back = BuildConvertedFont(CollectConvDigits(AsItems(rows), 0), Conv(12, 24, 2, 0, 0, 0x20, 0x7F));
    const QStringList same = BuildConvertedFont(digits, Conv(12, 24, 0, 0, 0, 0x20, 0x7F));
    EXPECT_EQ(back, same);
    EXPECT_EQ(CollectConvDigits(AsItems(same), 0), digits);  // the column layout unchanged byte for byte
    // Each dot stays where it was: the codec of the editor agrees.
    const GlyphGeom col{12, 24, 12, 3}, row{12, 24, 2, 24};
    const QString g = TestGlyph(0x41, 36);
    const DotGrid a = DecodeGlyph(HexToBytes(g), UpToDown, col);
    const DotGrid b = DecodeGlyph(HexToBytes(ConvertGlyph(g, Conv(12, 24, 0, 3, 0, 0, 0))), RightToLeft, row);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
}

TEST(FontConv, SpareBitsAreZero) {
    // Height 20: the third byte of a column keeps rows 17..20 in its upper bits.
    EXPECT_EQ(ConvertGlyph(QString("FFFFFF").repeated(12), Conv(12, 20, 0, 0, 0, 0, 0)), QString("FFFFF0").repeated(12));
    // Width 12 in rows: the second byte keeps columns 9..12.
    EXPECT_EQ(ConvertGlyph(QString("FFFF").repeated(24), Conv(12, 24, 2, 2, 0, 0, 0)), QString("FFF0").repeated(24));
    EXPECT_EQ(ConvertGlyph(QString("FFFF").repeated(24), Conv(12, 24, 3, 3, 0, 0, 0)), QString("FF0F").repeated(24));
    // Missing digits read 0; a lone digit reads as its value.
    EXPECT_EQ(ConvertGlyph("8", Conv(8, 8, 0, 0, 0, 0, 0)), "08" + QString(14, '0'));
}

TEST(FontConv, OutputForms) {
    // 8 x 8 to Left to Right: one line per glyph, markers only at multiples of 10h.
    QString d;
    for (int i = 0; i < 10; ++i) d += TestGlyph(i, 8);
    const QStringList a = BuildConvertedFont(d, Conv(8, 8, 0, 2, 1, 0x2E, 0x31));
    EXPECT_EQ(a.mid(3), QStringList({FormatDataBLine(ConvertGlyph(d.mid(0, 16), Conv(8, 8, 0, 2, 1, 0, 0))) + "\t; 2Eh",
                                     FormatDataBLine(ConvertGlyph(d.mid(16, 16), Conv(8, 8, 0, 2, 1, 0, 0))) + "\t; 2Fh",
                                     ";   ===== 30h =====",
                                     FormatDataBLine(ConvertGlyph(d.mid(32, 16), Conv(8, 8, 0, 2, 1, 0, 0))) + "\t; 30h",
                                     FormatDataBLine(ConvertGlyph(d.mid(48, 16), Conv(8, 8, 0, 2, 1, 0, 0))) + "\t; 31h"}));
    EXPECT_TRUE(a[3].startsWith("\t.data.b\th'"));
    // HD with a marker for every code; data running short gives 00h glyphs.
    const QStringList h = BuildConvertedFont(TestGlyph(1, 36), Conv(12, 24, 0, 1, 2, 0x20, 0x22));
    ASSERT_EQ(h.size(), 3 + 6);
    EXPECT_EQ(h[3], ";   ===== 20h =====");
    EXPECT_TRUE(h[4].startsWith("HD "));
    EXPECT_TRUE(h[4].endsWith("\t; 20h"));
    EXPECT_EQ(h[4].size(), 3 + 72 + 6);
    EXPECT_EQ(h[8], "HD " + QString(72, '0') + "\t; 22h");
    EXPECT_EQ(FormatDbLine(""), "\tdb");
    EXPECT_EQ(FormatDbLine("41FF"), "\tdb\t041h,0FFh");
}

TEST(FontConv, DbOutputAssembles) {
    QTemporaryDir dir;
    QString d;
    for (int i = 0; i < 96; ++i) d += TestGlyph(i, 36);
    const QStringList out = BuildConvertedFont(d, Conv(12, 24, 0, 0, 0, 0x20, 0x7F));
    ASSERT_TRUE(WriteWholeFile(dir.filePath("c.asm"), FileBytes(out, {})));
    QProcess p;
    p.start("nasm", {"-f", "bin", "-o", dir.filePath("c.bin"), dir.filePath("c.asm")});
    ASSERT_TRUE(p.waitForFinished(vxtest::kHangSeconds * 1000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(vxtest::ReadFile(dir.filePath("c.bin")), HexToBytes(d));
}

}  // namespace
