// The logic of the ROM font data editor called directly over the windows:
// the preview's dots against the main window's own drawing, and the set a
// registration writes.
#include "TestSupport.h"

#include "core/Glyph.h"
#include "fonttable/ViewFont.h"
#include "registration/FontDataStep.h"

#include <random>
#include <set>
#include <utility>

using namespace vx;

namespace {

// ---- preview --------------------------------------------------------------

class MakeRomPreview : public vxtest::MainFixture {};

// The preview draws exactly the dots the main window's glyph table draws for
// the same bytes, less the stored bits beyond the glyph.
TEST_F(MakeRomPreview, DotsMatchTheMainWindowsDrawingInTheFourLayouts) {
    struct Case {
        int layout, w, h, x, y;
    };
    const Case cases[] = {{0, 12, 24, 12, 3}, {0, 9, 17, 9, 3},  {1, 9, 9, 9, 2},  {1, 7, 9, 7, 2},
                          {2, 12, 24, 2, 24}, {2, 9, 17, 2, 17}, {3, 16, 24, 2, 24}, {3, 5, 7, 1, 7}};
    std::mt19937 rng(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " " << c.w << "x" << c.h);
        QByteArray bytes(c.x * c.y, '\0');
        for (char &b : bytes) b = char(rng() & 0xFF);
        const GlyphGeom g{c.w, c.h, c.x, c.y};
        const PreviewGeom pg{c.w, c.h, c.x, c.y};
        // The main window's dots as (column, row) of the glyph.
        const QPoint o = CellOrigin(0);
        const DotPitch p = DotPitchOf(c.w, c.h);
        const bool columns = c.layout < 2;
        std::set<std::pair<int, int>> main;
        for (const QPoint &px : GlyphDotPixels(0, BytesToHex(bytes), c.layout, g)) {
            int col = (px.x() - o.x() - 2) / p.x, row = (px.y() - o.y() - 2) / p.y;
            if (columns) col -= 1;
            else row -= 1;
            if ((columns && row < c.h) || (!columns && col < c.w)) main.insert({col, row});
        }
        std::set<std::pair<int, int>> preview;
        const int dx = c.layout == 1 ? 3 : 4, dy = c.layout == 1 ? 1 : 4;
        for (const QPoint &q : PreviewDotCentres(bytes, c.layout, pg)) {
            ASSERT_EQ((q.x() - dx) % 5, 0);
            ASSERT_EQ((q.y() - dy) % 5, 0);
            preview.insert({(q.x() - dx) / 5, (q.y() - dy) / 5});
        }
        EXPECT_FALSE(preview.empty());
        EXPECT_EQ(preview, main);
    }
}

TEST_F(MakeRomPreview, ColumnBytesRowsAndCutBits) {
    // 12 x 24 in layout 0: column c is bytes 3c..3c+2, their top bits rows 0, 8 and 16.
    QByteArray b(36, '\0');
    b[3 * 5] = char(0x80);
    b[3 * 5 + 1] = char(0x80);
    b[3 * 5 + 2] = char(0x81);
    const auto dots = PreviewDotCentres(b, 0, {12, 24, 12, 3});
    EXPECT_EQ(dots, (std::vector<QPoint>{{29, 4}, {29, 44}, {29, 84}, {29, 119}}));
    // A height of 20 cuts row 23 (bit 0 of the third byte).
    EXPECT_EQ(PreviewDotCentres(b, 0, {12, 20, 12, 3}).size(), 3u);
    // Layout 1: the same byte positions one pixel left and three higher.
    QByteArray one(2, '\0');
    one[0] = 0x01;
    EXPECT_EQ(PreviewDotCentres(one, 1, {1, 9, 1, 2}), (std::vector<QPoint>{{3, 1}}));
    EXPECT_EQ(PreviewDotCentres(one, 0, {1, 9, 1, 2}), (std::vector<QPoint>{{4, 39}}));
    // Row layouts cut columns beyond the width.
    QByteArray row(2, '\0');
    row[1] = char(0xFF);  // columns 8..15 of row 0
    EXPECT_EQ(PreviewDotCentres(row, 2, {9, 1, 2, 1}).size(), 1u);
    EXPECT_EQ(PreviewDotCentres(row, 3, {12, 1, 2, 1}).size(), 4u);
    // Nothing for a bad layout digit, a zero glyph or an absent font.
    EXPECT_TRUE(PreviewDotCentres(b, 4, {12, 24, 12, 3}).empty());
    EXPECT_TRUE(PreviewDotCentres(b, -1, {12, 24, 12, 3}).empty());
    EXPECT_TRUE(PreviewDotCentres(QByteArray(36, '\0'), 0, {12, 24, 12, 3}).empty());
    EXPECT_TRUE(PreviewDotCentres(b, 0, {}).empty());
}

TEST_F(MakeRomPreview, DiscsArePaintedAndClipped) {
    QImage img(82, 162, QImage::Format_RGB32);
    img.fill(Qt::white);
    PaintPreviewDots(img, {{4, 4}, {3, 1}});
    EXPECT_EQ(img.pixel(4, 4), 0xFF000000u);
    EXPECT_EQ(img.pixel(6, 4), 0xFF000000u);
    EXPECT_EQ(img.pixel(6, 6), 0xFFFFFFFFu);  // outside the radius
    EXPECT_EQ(img.pixel(3, 0), 0xFF000000u);  // the disc at y 1 is cut by the top edge
    PaintPreviewDots(img, {{-10, -10}, {81, 161}});
    EXPECT_EQ(img.pixel(81, 161), 0xFF000000u);
}

// ---- registration rows ------------------------------------------------------

class MakeRomRegistrationSets : public vxtest::MainFixture {};

TEST_F(MakeRomRegistrationSets, FindsTheFirstSetEqualIgnoringCase) {
    RomCount = 3;
    RomData[1][0] = "TM-T20;V1.00";
    RomData[2][0] = "tm-t88;v2.00";
    RomData[3][0] = "TM-T88;V2.00";
    EXPECT_EQ(FindRegisteredSet("TM-T88;V2.00"), 2);
    EXPECT_EQ(FindRegisteredSet("tm-t20;v1.00"), 1);
    EXPECT_EQ(FindRegisteredSet("TM-T20 ;V1.00"), 0);  // blanks count
    EXPECT_EQ(FindRegisteredSet("TM-T20;V1.01"), 0);
    RomCount = 1;
    EXPECT_EQ(FindRegisteredSet("TM-T88;V2.00"), 0);  // only registered sets count
    EXPECT_EQ(SetNumberText(1), "01");
    EXPECT_EQ(SetNumberText(64), "64");
}

TEST_F(MakeRomRegistrationSets, RowsOfTheRegisteredSet) {
    auto &w = RomData[0];
    w[0] = "old;name";
    w[1] = "000100006F20000000000000";
    w[2] = QString(24, '0');
    w[61] = QString(72, 'A') + QString(216, '0');
    w[62] = QString(288, '0');
    w[85] = "kept";
    w[GeometryRow] = "12241203091709020000000000000000";
    w[FlagsRow] = "003R";
    w[PresenceRow] = "11";
    w[98] = "00000008";
    const auto r = RegisteredRows("TM-T20;V3.00", "00000008", "");
    EXPECT_EQ(r[0], "TM-T20;V3.00");
    EXPECT_EQ(r[1], "000100006F20");
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(r[61], QString(72, 'A'));
    EXPECT_EQ(r[62], "");
    EXPECT_EQ(r[85], "kept");
    EXPECT_EQ(r[GeometryRow], "1224120309170902");
    EXPECT_EQ(r[FlagsRow], "003R");
    EXPECT_EQ(r[PresenceRow], "11");
    EXPECT_EQ(r[98], "00000008");
    EXPECT_EQ(r[99], "");
}

}  // namespace
