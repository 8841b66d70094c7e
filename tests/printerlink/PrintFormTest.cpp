// The form printout drawn on a recording painter, from known pixels in the
// glyph table's image: head block, grid heads, dot rings, address tables
// with the running address, in a code page view and an international view.
#include "PrintSupport.h"

#include "core/Main.h"
#include "printerlink/PrintForm.h"

#include <QPainter>

using namespace vx;
using vxtest::RecordingPainter;

namespace {

constexpr double h = RecordingPainter::kH;
const QRgb kBlue = qRgb(0, 0, 255), kRed = qRgb(255, 0, 0);

class PrintFormTest : public vxtest::PrintFixture {
protected:
    QImage &img() { return win->PicFont->surface(); }
    // A drawn cell: its 21 x 37 box in the given colour.
    void Box(int cell, QRgb color) {
        QPainter g(&img());
        g.fillRect(24 * (cell % 16) + 1, 40 * (cell / 16) + 3, 21, 37, QColor(color));
    }
    // A dot pixel at offsets (dx, dy) of the cell's dot window.
    void Dot(int cell, int dx, int dy, QRgb color = kBlue) {
        img().setPixel(24 * (cell % 16) + 2 + dx, 40 * (cell / 16) + 4 + dy, color);
    }
    // The ring centres printed, each with its radii.
    std::map<std::pair<long, long>, std::vector<double>> Rings(const RecordingPainter &p) {
        std::map<std::pair<long, long>, std::vector<double>> r;
        for (const auto &c : p.circles) r[{std::lround(c.x * 1000), std::lround(c.y * 1000)}].push_back(c.r);
        return r;
    }
    void CodePageHeads(bool upper) { ShownRows = upper ? TableRows::UpperCodes : TableRows::LowerCodes; }
};

TEST_F(PrintFormTest, CodePageView) {
    OpenSet("12240203", vxtest::Presence({1}, {}));
    win->PicFont->clear();
    CurCodePage = 1;
    FontType = 0;
    ShownModelName = "TPT-310";
    ShownRomVersion = "V1.00";
    ShownCodePage = "Alphanumeric";
    CodePageHeads(false);
    TableAdr = {0, 0xFF, 0xF0};

    // Cell 32 selected (green) with one blue dot, cell 33 white with a red
    // dot, cell 34 cyan with no dot; cell 40 white with a dot at the window's
    // far corner. Cells 35..39 are not drawn; cell 36 has a stray blue pixel
    // on the background that must not print.
    Box(32, qRgb(0, 255, 0));
    Dot(32, 1, 1);
    Box(33, qRgb(255, 255, 255));
    Dot(33, 3, 5, kRed);
    Box(34, qRgb(0, 255, 255));
    Box(40, qRgb(255, 255, 255));
    Dot(40, 17, 33);
    Dot(36, 4, 4);
    // A dot just outside the window (dx = 18) does not print.
    Dot(33, 18, 5);

    RecordingPainter p;
    const QDateTime now(QDate(2026, 12, 15), QTime(19, 17));
    ASSERT_TRUE(PrintFontForm(p, now));

    EXPECT_EQ(p.at(0, 0), "Dec.15.2026  19:17       Glyphcrafts  Ver.1.00");
    const char *block[][2] = {{"Model   :", "TPT-310"},
                              {"ROM Ver :", "V1.00"},
                              {"Code Page :", "Alphanumeric"},
                              {"Font    :", "Font-A"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.at(18, 2 + i * h), block[i][0]) << i;
        EXPECT_EQ(p.at(30, 2 + i * h), block[i][1]) << i;
    }

    // Grid heads: "0h".."Fh" over the columns, the row heads right-aligned at 22.
    EXPECT_EQ(p.at(23.5, 7), "0h");
    EXPECT_EQ(p.at(23.5 + 3.7 * 15, 7), "Fh");
    EXPECT_EQ(p.at(22 - 3 * RecordingPainter::kW, 9), "00h");
    EXPECT_EQ(p.at(22 - 3 * RecordingPainter::kW, 9 + 3.6 * 7), "70h");
    for (int c = 0; c <= 16; ++c) EXPECT_TRUE(p.hasLine(23 + 3.7 * c, 8, 23 + 3.7 * c, 36.8)) << c;
    for (int r = 0; r <= 8; ++r) EXPECT_TRUE(p.hasLine(23, 8 + 3.6 * r, 82.2, 8 + 3.6 * r)) << r;

    // Dots: two rings each for a 12 x 24 font, at the pixel's paper point.
    const auto rings = Rings(p);
    const std::vector<double> two{0.04, 0.025};
    auto ringsAt = [&](double x, double y) {
        auto it = rings.find({std::lround(x * 1000), std::lround(y * 1000)});
        return it == rings.end() ? std::vector<double>{} : it->second;
    };
    EXPECT_EQ(rings.size(), 3u);
    EXPECT_EQ(ringsAt(23 + 0.2, 8.1 + 7.2 + 0.1), two);                   // cell 32 (row 2, col 0)
    EXPECT_EQ(ringsAt(23 + 3.7 + 0.6, 8.1 + 7.2 + 0.5), two);             // cell 33, red alike
    EXPECT_EQ(ringsAt(23 + 3.7 * 8 + 17 / 5.0, 8.1 + 7.2 + 3.3), two);    // cell 40

    // Address tables: heads, lines, and entries with the running address,
    // which carries into the next bank and skips undrawn cells.
    EXPECT_EQ(p.at(25, 40), "0h");
    EXPECT_EQ(p.at(25 + 7 * 7, 40), "7h");
    EXPECT_EQ(p.at(25, 51), "8h");
    EXPECT_EQ(p.at(25 + 7 * 7, 51), "Fh");
    for (int k = 0; k <= 8; ++k) {
        EXPECT_TRUE(p.hasLine(23 + 7 * k, 41, 23 + 7 * k, 49)) << k;
        EXPECT_TRUE(p.hasLine(23 + 7 * k, 52, 23 + 7 * k, 60)) << k;
        EXPECT_TRUE(p.hasLine(23, 41 + k, 79, 41 + k)) << k;
        EXPECT_TRUE(p.hasLine(23, 52 + k, 79, 52 + k)) << k;
    }
    EXPECT_EQ(p.find("20h").size(), 3u);  // row head 2 beside the grid and both tables
    EXPECT_EQ(p.at(23.5, 43), "00FFF0h");
    EXPECT_EQ(p.at(30.5, 43), "010014h");
    EXPECT_EQ(p.at(37.5, 43), "010038h");
    EXPECT_EQ(p.at(23.5, 54), "01005Ch");  // cell 40, after the four undrawn cells
    EXPECT_EQ(p.at(44.5, 43), "");        // cell 35 not drawn
    EXPECT_EQ(p.at(37.5, 54), "");        // cell 36: the stray pixel is no cell

    EXPECT_EQ(p.at(53, 37), "Font Size= 12x24 dots   (36 bytes)");
    EXPECT_EQ(p.lines.size(), 17u + 9u + 36u);
    EXPECT_EQ(p.endDocs, 1);
    EXPECT_EQ(win->PrBar->value(), 100);
}

TEST_F(PrintFormTest, InternationalView) {
    OpenSet("0816010216160202", vxtest::Presence({1}, {17, 20}));
    win->PicFont->clear();
    CurCodePage = 0;
    IntlPage = 2;
    FontType = 1;  // 16 x 16: not a small font
    ShownRows = TableRows::IntlSets;
    ShownSetNames = {"Slovenia/Croatia", "China", "Vietnam", "Arabia", "", "", "", ""};
    ShownCodePage = "International Character";
    // Set 17, Font-B: slot 0 and slot 11 stored in lower case; set 20: slot 9.
    QString s17(288, '0');
    s17.replace(72, 6, "01a2b3");
    s17.replace(72 + 66, 6, "0000ff");
    RomData[1][60 + 17] = s17;
    RomData[1][60 + 20] = QString(72 + 54, '0') + "0C0D0E";
    TableAdr = {1, 2, 3};  // not used in this view

    Box(0, qRgb(0, 255, 0));
    Dot(0, 2, 2);
    Box(11, qRgb(255, 255, 255));
    Box(3 * 16 + 9, qRgb(255, 255, 255));
    Dot(3 * 16 + 9, 16, 32, kRed);

    RecordingPainter p;
    ASSERT_TRUE(PrintFontForm(p));

    EXPECT_EQ(p.at(30, 2 + 2 * h), "International Characters");
    EXPECT_EQ(p.at(30, 2 + 3 * h), "Font-B");
    // Grid heads: twelve codes, nothing over columns 12..15.
    EXPECT_EQ(p.at(23.5 + 3.7 * 11, 7), "7Eh");
    EXPECT_EQ(p.at(23.5 + 3.7 * 12, 7), "");
    EXPECT_TRUE(p.find("-h").empty());
    EXPECT_EQ(p.at(22 - 16 * RecordingPainter::kW, 9), "Slovenia/Croatia");
    EXPECT_EQ(p.at(22 - 6 * RecordingPainter::kW, 9 + 3.6 * 3), "Arabia");
    // The first address table always prints its eight heads, the second only
    // those that are not "-".
    EXPECT_EQ(p.at(25, 40), "23h");
    EXPECT_EQ(p.at(25 + 7 * 3, 51), "7Eh");
    EXPECT_EQ(p.at(25 + 7 * 4, 51), "");

    // Entries are the stored slot texts of the shown font type, case kept.
    EXPECT_EQ(p.at(23.5, 41), "01a2b3h");
    EXPECT_EQ(p.at(23.5 + 7 * 3, 52), "0000ffh");
    EXPECT_EQ(p.at(23.5 + 7 * 1, 52 + 3), "0C0D0Eh");
    EXPECT_TRUE(p.find("010203h").empty());

    const auto rings = Rings(p);
    EXPECT_EQ(rings.size(), 2u);
    const std::vector<double> two{0.04, 0.025};
    for (const auto &[pt, radii] : rings) EXPECT_EQ(radii, two);
    EXPECT_TRUE(rings.count({std::lround((23 + 0.4) * 1000), std::lround((8.1 + 0.2) * 1000)}));
    EXPECT_TRUE(rings.count({std::lround((23 + 3.7 * 9 + 3.2) * 1000), std::lround((8.1 + 3.6 * 3 + 3.2) * 1000)}));
    EXPECT_EQ(p.at(53, 37), "Font Size= 16x16 dots   (32 bytes)");
}

TEST(PrintFormRings, ByFontSizeAndHalfDot) {
    struct Case { int w, h; bool half; std::vector<double> radii; };
    const std::vector<double> two{0.04, 0.025}, four{0.07, 0.055, 0.04, 0.025},
        five{0.085, 0.07, 0.055, 0.04, 0.025};
    const Case cases[] = {
        {12, 24, false, two}, {8, 16, false, four}, {9, 16, false, two},   {8, 17, false, two},
        {5, 7, false, four},  {12, 24, true, five}, {8, 16, true, five},
    };
    for (const auto &c : cases) EXPECT_EQ(DotRingRadii(c.w, c.h, c.half), c.radii) << c.w << "x" << c.h << c.half;
}

}  // namespace
