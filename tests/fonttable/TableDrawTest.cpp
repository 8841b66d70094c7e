// The glyph table as drawn into PicFont: exact dot pixels of each glyph
// layout, the pitch thresholds, bits beyond the glyph, box and dot colours,
// the upper half, clipped code ranges, the image end, the international view.
#include "TableFixture.h"
#include "fonttable/TableCommands.h"

namespace {

using vx::RomAddress;
using Dots = std::set<std::pair<int, int>>;

class TableDraw : public vxtest::TableFixture {};

struct LayoutCase {
    const char *name;
    int layout, w, h, xb, yb;
    std::vector<std::pair<int, const char *>> bytes;  // byte index, two digits
    Dots dots;                                        // relative to the box corner
};

TEST_F(TableDraw, OneGlyphPerLayoutLandsOnItsExactPixels) {
    const std::vector<LayoutCase> cases = {
        // column layouts: first dot column one pitch right of x0 + 2
        {"UpToDown 12x24", vx::UpToDown, 12, 24, 12, 3, {{0, "80"}, {1, "01"}, {35, "01"}}, {{3, 2}, {3, 17}, {14, 25}}},
        // height 20: the low bits of each column's third byte lie beyond the glyph and still show
        {"UpToDown 12x20", vx::UpToDown, 12, 20, 12, 3, {{2, "01"}}, {{3, 25}}},
        // 7 wide and 17 high keep a pitch of 1
        {"UpToDown 7x17", vx::UpToDown, 7, 17, 7, 3, {{3, "80"}}, {{4, 2}}},
        // 6 x 16: columns at x0+4, x0+6 .., rows at y0+2, y0+4 ..
        {"DownToUp 6x16", vx::DownToUp, 6, 16, 6, 2, {{0, "03"}, {11, "80"}}, {{4, 2}, {4, 4}, {14, 32}}},
        // row layouts: first dot row one pitch below y0 + 2; bits 13..16 lie beyond width 12
        {"LeftToRight 12x24", vx::LeftToRight, 12, 24, 2, 24, {{0, "80"}, {1, "10"}, {47, "01"}}, {{2, 3}, {13, 3}, {17, 26}}},
        // 5 x 7: two pixels apart both ways; the most significant bit is the eighth column
        {"RightToLeft 5x7", vx::RightToLeft, 5, 7, 1, 7, {{0, "01"}, {6, "80"}}, {{2, 4}, {16, 16}}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        vx::RomPage.fill('0');
        Font(0, c.w, c.h, c.xb, c.yb);
        vx::GlyphLayout = c.layout;
        const int n = c.xb * c.yb;
        const std::uint32_t at = 0x1000 + std::uint32_t(n) * (0x41 - 0x20);
        for (auto [b, hex] : c.bytes) Store(at + b, QString::fromLatin1(hex));
        vx::DrawCodePageTable();
        ExpectCell(0x41, vx::kTableBoxPlain, vx::kTableDotBlue, c.dots);
        EXPECT_EQ(CountColour(vx::kTableDotBlue), int(c.dots.size())) << "dots elsewhere on the picture";
        EXPECT_EQ(CountColour(vx::kTableDotRed), 0);
    }
}

TEST_F(TableDraw, BoxAndDotColoursFollowSelectionAndMarks) {
    for (int c = 0x20; c <= 0x23; ++c) Store(0x1000 + 36 * (c - 0x20), QStringLiteral("80"));
    vx::GlyphMark[1][0x20][0] = vx::MarkChanged;  // selected: green wins, dots red
    vx::GlyphMark[1][0x21][0] = vx::MarkRecent;
    vx::GlyphMark[1][0x22][0] = vx::MarkChanged;
    vx::GlyphMark[2][0x23][0] = vx::MarkRecent;  // another code page's mark
    vx::GlyphMark[1][0x23][1] = vx::MarkRecent;  // another font type's mark
    vx::DrawCodePageTable();
    ASSERT_EQ(vx::SelCell, 0x20);
    const Dots one = {{3, 2}};
    ExpectCell(0x20, vx::kTableBoxSelected, vx::kTableDotRed, one);
    ExpectCell(0x21, vx::kTableBoxRecent, vx::kTableDotBlue, one);
    ExpectCell(0x22, vx::kTableBoxPlain, vx::kTableDotRed, one);
    ExpectCell(0x23, vx::kTableBoxPlain, vx::kTableDotBlue, one);
    // The colours as the form printout reads them: blue FF0000h and red 0000FFh (BGR).
    EXPECT_EQ(QColor(vx::kTableDotBlue), QColor(0, 0, 255));
    EXPECT_EQ(QColor(vx::kTableDotRed), QColor(255, 0, 0));
    EXPECT_EQ(QColor(vx::kTableBoxRecent), QColor(0, 255, 255));
    // Gaps between boxes and undrawn cells keep the background.
    EXPECT_EQ(Px(22, 10), vx::kTableBack);
    EXPECT_EQ(Px(10, 41), vx::kTableBack);
    EXPECT_FALSE(Drawn(0x1F));
    EXPECT_TRUE(Drawn(0x7F));
}

TEST_F(TableDraw, LowerHalfTableStateLabelsAndCommands) {
    auto *m = win.get();
    for (QAction *a : m->MnuEditPaste) a->setEnabled(false);
    vx::DrawCodePageTable();
    EXPECT_EQ(m->LblFontType->text(), "Font A");
    EXPECT_EQ(m->LblFontSize->text(), "( 12 x 24 )");
    EXPECT_EQ(m->LblCodePage->text(), "PC437");
    EXPECT_EQ(m->LblCodeL[10]->text(), "A");
    EXPECT_EQ(m->LblCodeH[0]->text(), "00h");
    EXPECT_EQ(m->LblCodeH[7]->text(), "70h");
    EXPECT_EQ(vx::TableAdr, (RomAddress{0, 0x10, 0}));
    EXPECT_EQ(vx::GlyphAdr, vx::TableAdr);
    EXPECT_EQ(vx::FirstCode, 0x20);
    EXPECT_EQ(vx::LastCode, 0x7F);
    EXPECT_EQ(vx::SelCell, 0x20);
    EXPECT_TRUE(m->PicFont->isEnabled());
    EXPECT_FALSE(m->PrBar->isVisible());
    for (QAction *a : {m->MnuFilePrintForm, m->MnuFileReadFont, m->MnuEditFont, m->MnuEditSpace, m->MnuEditCut,
                       m->MnuViewReDraw, m->MnuEditCopy[0], m->MnuEditCopy[1], m->MnuEditCopy[2]})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QAction *a : m->MnuEditPaste) EXPECT_FALSE(a->isEnabled()) << "Paste is left as it was";
}

TEST_F(TableDraw, UpperHalfTableFillsAllCells) {
    vx::CurCodePage = 2;
    vx::DrawCodePageTable();
    EXPECT_EQ(win->LblCodeH[0]->text(), "80h");
    EXPECT_EQ(win->LblCodeH[7]->text(), "F0h");
    EXPECT_EQ(vx::FirstCode, 0);
    EXPECT_EQ(vx::LastCode, 127);
    EXPECT_EQ(vx::SelCell, 0);
    EXPECT_EQ(vx::TableAdr, (RomAddress{0, 0x20, 0}));
    for (int c = 0; c < 128; ++c) EXPECT_TRUE(Drawn(c)) << c;
    EXPECT_EQ(Px(2, 4), vx::kTableBoxSelected);
}

TEST_F(TableDraw, CodeRangesAreClampedAsRegistered) {
    struct Case {
        const char *entry;
        int first, last;
        bool upper;
    };
    const Case cases[] = {
        {"207FPC437", 0x20, 0x7F, false}, {"80FFx", 0, 0x7F, true},   {"20FFx", 0x20, 0x7F, false},
        {"4130x", 0x41, 0x41, false},     {"0010x", 0x20, 0x20, false}, {"A0B0x", 0x20, 0x30, true},
        {"", 0x20, 0x20, false},          {"2", 0x20, 0x20, false},    {"ZZ7Fx", 0x20, 0x7F, false},
    };
    for (const Case &c : cases) {
        const vx::CodeRange r = vx::CodePageRange(QString::fromLatin1(c.entry));
        EXPECT_EQ(r.first, c.first) << c.entry;
        EXPECT_EQ(r.last, c.last) << c.entry;
        EXPECT_EQ(r.upper, c.upper) << c.entry;
    }
    // A range crossing 7Fh stops there; cells below the first code stay background.
    vx::CurCodePage = 3;
    vx::DrawCodePageTable();
    EXPECT_EQ(vx::LastCode, 0x7F);
    EXPECT_FALSE(Drawn(0x1F));
    EXPECT_TRUE(Drawn(0x20));
    EXPECT_TRUE(Drawn(0x7F));
    // A last code below the first: exactly the first code is drawn.
    vx::CurCodePage = 4;
    vx::DrawCodePageTable();
    int drawn = 0;
    for (int c = 0; c < 128; ++c) drawn += Drawn(c);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(Drawn(0x41));
}

TEST_F(TableDraw, RegisteredAddressesPadAndFoldHighBanks) {
    EXPECT_EQ(vx::CodePageTableAddress(1, 1, 1), (RomAddress{1, 0x10, 0}));
    EXPECT_EQ(vx::CodePageTableAddress(1, 1, 2), (RomAddress{}));  // no address for Font C
    vx::RomData[1][8] = QStringLiteral("2A1234");
    EXPECT_EQ(vx::CodePageTableAddress(1, 8, 0), (RomAddress{0, 0x12, 0x34}));
    RomAddress a;
    EXPECT_FALSE(vx::IntlSlotAddress(1, 1, 0, 0, a));
    ASSERT_TRUE(vx::IntlSlotAddress(1, 1, 1, 0, a));
    EXPECT_EQ(a, (RomAddress{0, 0x50, 0x40}));
    EXPECT_FALSE(vx::IntlSlotAddress(1, 1, 1, 1, a)) << "Font B has no international glyphs";
    vx::RomData[1][63] = QStringLiteral("000000FF0102");
    ASSERT_TRUE(vx::IntlSlotAddress(1, 3, 1, 0, a));
    EXPECT_EQ(a, (RomAddress{0, 1, 2}));
    // Only the first 288 characters of a row count.
    vx::RomData[1][64] = QString(288, '0') + QStringLiteral("001000");
    EXPECT_FALSE(vx::IntlSlotAddress(1, 4, 0, 0, a));
}

TEST_F(TableDraw, CodePageWithoutAddressReadsFromImageStart) {
    vx::FontType = 2;
    Store(0, QStringLiteral("80"));
    vx::DrawCodePageTable();
    EXPECT_EQ(vx::TableAdr, (RomAddress{}));
    ExpectCell(0x20, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}});
}

TEST_F(TableDraw, GlyphRunningOverAPageEndReadsTheNextPage) {
    vx::CurCodePage = 5;  // first glyph at 0000FCh, 36 bytes
    Store(0xFC, QStringLiteral("80"));
    Store(0xFC + 35, QStringLiteral("01"));  // 00011Fh, on the next page
    vx::DrawCodePageTable();
    ExpectCell(0x20, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}, {14, 25}});
}

TEST_F(TableDraw, TableStopsAtTheImageEnd) {
    vx::CurCodePage = 6;  // 1FFF00h: glyphs at +0, +36 .. +252; the eighth runs past the end
    Store(0x1FFFFC, QStringLiteral("FFFFFFFF"));
    vx::DrawCodePageTable();
    for (int c = 0x20; c <= 0x27; ++c) EXPECT_TRUE(Drawn(c)) << c;
    for (int c = 0x28; c < 128; ++c) EXPECT_FALSE(Drawn(c)) << c;
    // Cell 27h: the four bytes that exist (column 1 whole, column 2 top byte), no more.
    Dots d;
    for (int y = 0; y < 24; ++y) d.insert({3, 2 + y});
    for (int y = 0; y < 8; ++y) d.insert({4, 2 + y});
    ExpectCell(0x27, vx::kTableBoxPlain, vx::kTableDotBlue, d);
    EXPECT_EQ(vx::RomPage.size(), std::size_t(32) * 256 * 512);
}

TEST_F(TableDraw, DotsBeyondThePictureAreClipped) {
    // Six dots wide with four bytes per column: 32 rows at a pitch of 2
    // reach 62 pixels below the cell, past the picture's bottom edge.
    Font(0, 6, 16, 6, 4);
    for (int c = 0x70; c <= 0x7F; ++c) Store(0x1000 + 24 * (c - 0x20), QString(48, 'F'));
    vx::DrawCodePageTable();
    const QPoint o = vx::CellOrigin(0x70);
    EXPECT_EQ(Px(o.x() + 4, 319), vx::kTableDotBlue);  // the last row inside the picture
    EXPECT_EQ(win->PicFont->surface().size(), QSize(392, 321));
}

TEST_F(TableDraw, InternationalPageZero) {
    auto *m = win.get();
    vx::CurCodePage = 0;
    vx::IntlGlyphMark[2][2][0] = vx::MarkRecent;
    Store(0x5040, QStringLiteral("80"));
    vx::DrawIntlCharTable();
    EXPECT_EQ(m->LblCodePage->text(), "International Character");
    EXPECT_EQ(m->LblCodeL[0]->text(), "23");
    EXPECT_EQ(m->LblCodeL[7]->text(), "60");
    EXPECT_EQ(m->LblCodeL[11]->text(), "7E");
    for (int k = 12; k < 16; ++k) EXPECT_EQ(m->LblCodeL[k]->text(), "-");
    EXPECT_EQ(m->LblCodeH[0]->text(), "Set1");
    EXPECT_EQ(m->LblCodeH[7]->text(), "Set8");
    // Set 1 has no slot 1: its slot 2 (cell 1) is the first drawn and selected.
    EXPECT_EQ(vx::SelCell, 1);
    EXPECT_EQ(vx::GlyphAdr, (RomAddress{0, 0x50, 0x40}));
    EXPECT_FALSE(Drawn(0));
    ExpectCell(1, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}});
    for (int k = 2; k < 12; ++k) EXPECT_TRUE(Drawn(k)) << k;
    for (int k = 12; k < 16; ++k) EXPECT_FALSE(Drawn(k)) << k;
    EXPECT_FALSE(Drawn(16));
    ExpectCell(17, vx::kTableBoxRecent, vx::kTableDotBlue, {});
    for (int c = 32; c < 128; ++c) EXPECT_FALSE(Drawn(c)) << c;
    EXPECT_TRUE(m->PicFont->isEnabled());
    EXPECT_TRUE(m->MnuEditFont->isEnabled());
    EXPECT_FALSE(m->MnuFileReadFont->isEnabled()) << "Read Font data fills code pages only";
}

TEST_F(TableDraw, InternationalPageWithoutGlyphsSelectsNothing) {
    vx::CurCodePage = 0;
    vx::FontType = 1;
    vx::GlyphAdr = {3, 4, 5};
    vx::DrawIntlCharTable();
    for (int c = 0; c < 128; ++c) EXPECT_FALSE(Drawn(c)) << c;
    EXPECT_EQ(vx::SelCell, 127);
    EXPECT_EQ(vx::GlyphAdr, (RomAddress{3, 4, 5}));
    EXPECT_FALSE(win->PicFont->isEnabled());
    EXPECT_TRUE(win->MnuEditSpace->isEnabled());
    EXPECT_EQ(win->LblFontSize->text(), "( 9 x 17 )");
}

TEST_F(TableDraw, InternationalPageTwoHasFourRows) {
    vx::CurCodePage = 0;
    vx::IntlPage = 2;
    vx::DrawIntlCharTable();
    EXPECT_EQ(win->LblCodeH[0]->text(), "Set17");
    EXPECT_EQ(win->LblCodeH[3]->text(), "Set20");
    for (int r = 4; r < 8; ++r) EXPECT_EQ(win->LblCodeH[r]->text(), "") << r;
    EXPECT_EQ(vx::SelCell, 0);
    EXPECT_EQ(vx::GlyphAdr, (RomAddress{0, 0x90, 0}));
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(Drawn(k));
    EXPECT_FALSE(Drawn(16));
}

TEST_F(TableDraw, RedrawingACellReplacesIt) {
    vx::DrawCodePageTable();
    vx::DrawFontCell(0x30, vx::MarkNone, QStringLiteral("FF"));
    vx::DrawFontCell(0x30, vx::MarkChanged, QStringLiteral("00FF"));
    Dots d;
    for (int t = 0; t < 8; ++t) d.insert({3, 10 + t});
    ExpectCell(0x30, vx::kTableBoxPlain, vx::kTableDotRed, d);
    EXPECT_EQ(CountColour(vx::kTableDotBlue), 0);
}

}  // namespace
