// The dot editor's model: encoding and decoding over the four layouts, the
// geometric commands with their bounds, and the half-dot marks.
#include "fonttable/DotEdit.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using vx::DotMatrix;
using vx::EditGeom;
using Byte = vx::Byte;

// A matrix with pseudo-random dots over the whole 1..16 x 1..32 area, so
// every command also shows what it does to the dots outside the glyph.
DotMatrix Noise(unsigned seed) {
    std::mt19937 rng(seed);
    DotMatrix m;
    for (int x = 1; x < DotMatrix::kCols; ++x)
        for (int y = 1; y < DotMatrix::kRows; ++y) m(x, y) = Byte(rng() & 1);
    return m;
}
// The dots outside 1..w x 1..h (scratch row and column excluded) are equal.
void ExpectOutsideEqual(const DotMatrix &a, const DotMatrix &b, int w, int h) {
    for (int x = 1; x < DotMatrix::kCols; ++x)
        for (int y = 1; y < DotMatrix::kRows; ++y)
            if (x > w || y > h) ASSERT_EQ(a(x, y), b(x, y)) << "dot " << x << "," << y;
}

TEST(DotEditModel, DecodeEncodeRoundTripsEveryLayoutWithBitsBeyondTheGlyph) {
    // 9 x 17 in the column layouts stores rows 18-24; 12 x 24 in the row
    // layouts stores columns 13-16.
    const EditGeom geoms[] = {{9, 17, 9, 3, 0}, {9, 17, 9, 3, 1}, {12, 24, 2, 24, 2}, {12, 24, 2, 24, 3}};
    for (const EditGeom &g : geoms) {
        QString hex;
        for (int k = 0; k < g.bytes(); ++k) hex += QStringLiteral("%1").arg((k * 37 + 11) & 0xFF, 2, 16, QChar('0')).toUpper();
        DotMatrix m;
        vx::DecodeDots(m, hex, g);
        EXPECT_EQ(vx::EncodeDots(m, g), hex) << "layout " << g.layout;
    }
}

TEST(DotEditModel, DecodeClearsEverythingAndReadsOnlyTheFirstNBytes) {
    const EditGeom g{8, 16, 8, 2, 0};  // 16 bytes
    DotMatrix m = Noise(1);
    m(0, 5) = 1;  // scratch too
    // 18 bytes of FF: the last two must not reach the matrix; a short text
    // reads its missing bytes as 0.
    vx::DecodeDots(m, QString(36, 'F'), g);
    for (int x = 0; x < DotMatrix::kCols; ++x)
        for (int y = 0; y < DotMatrix::kRows; ++y)
            EXPECT_EQ(m(x, y), (x >= 1 && x <= 8 && y >= 1 && y <= 16) ? 1 : 0) << x << "," << y;
    vx::DecodeDots(m, QStringLiteral("FF"), g);
    EXPECT_EQ(vx::EncodeDots(m, g), QStringLiteral("FF") + QString(30, '0'));
}

TEST(DotEditModel, RowsBelowTheStoredBytesAreShownButNotStored) {
    // 8 x 20 in a column layout with two bytes per column: rows 17-20 exist
    // on the grid only.
    const EditGeom g{8, 20, 8, 2, 0};
    DotMatrix m;
    vx::DecodeDots(m, QString(32, 'F'), g);
    EXPECT_EQ(m(1, 16), 1);
    EXPECT_EQ(m(1, 17), 0);
    m(3, 18) = 1;
    EXPECT_EQ(vx::EncodeDots(m, g), QString(32, 'F'));
    QImage grid(vx::kGridWidth, vx::kGridHeight, QImage::Format_RGB32);
    vx::DrawGrid(grid, m, g.w, g.h, vx::MagOfWidth(g.w), vx::MagOfHeight(g.h));
    EXPECT_EQ(grid.pixel(vx::CellRect(3, 18, 2, 1).center()), vx::kDotRed.rgb());
    EXPECT_EQ(grid.pixel(vx::CellRect(4, 20, 2, 1).center()), vx::kDotWhite.rgb());
}

TEST(DotEditModel, CopyIsTheGlyphFollowedByZeroDigitsTo128) {
    const EditGeom g{12, 24, 12, 3, 0};  // 36 bytes
    DotMatrix m;
    m(1, 1) = 1;
    m(12, 24) = 1;
    const QString c = vx::CopyDots(m, g);
    ASSERT_EQ(c.size(), 128);
    EXPECT_EQ(c.left(72), QStringLiteral("80") + QString(66, '0') + QStringLiteral("0001"));
    EXPECT_EQ(c.mid(72), QString(56, '0'));
}

TEST(DotEditModel, ShiftsWrapOverWidthAndHeightAndLeaveTheRestAlone) {
    const int w = 9, h = 17;
    const DotMatrix src = Noise(7);
    struct Case {
        const char *name;
        void (*fn)(DotMatrix &, int, int);
        int dx, dy;  // dot (x, y) moves to (x + dx, y + dy) with wrap
    } cases[] = {{"up", vx::ShiftUp, 0, -1},
                 {"down", vx::ShiftDown, 0, 1},
                 {"left", vx::ShiftLeft, -1, 0},
                 {"right", vx::ShiftRight, 1, 0}};
    for (const Case &c : cases) {
        DotMatrix m = src;
        c.fn(m, w, h);
        for (int x = 1; x <= w; ++x)
            for (int y = 1; y <= h; ++y) {
                const int tx = (x - 1 + c.dx + w) % w + 1, ty = (y - 1 + c.dy + h) % h + 1;
                ASSERT_EQ(m(tx, ty), src(x, y)) << c.name << " dot " << x << "," << y;
            }
        ExpectOutsideEqual(m, src, w, h);
    }
    DotMatrix m = src;
    vx::ShiftUp(m, w, h);
    vx::ShiftDown(m, w, h);
    vx::ShiftLeft(m, w, h);
    vx::ShiftRight(m, w, h);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) ASSERT_EQ(m(x, y), src(x, y));
}

TEST(DotEditModel, RowOneGoesToRowHAndColumnOneToColumnW) {
    const int w = 12, h = 24;
    DotMatrix m;
    for (int x = 1; x <= w; ++x) m(x, 1) = 1;
    vx::ShiftUp(m, w, h);
    for (int x = 1; x <= w; ++x) {
        EXPECT_EQ(m(x, h), 1);
        EXPECT_EQ(m(x, 1), 0);
    }
    m.clear();
    for (int y = 1; y <= h; ++y) m(1, y) = 1;
    vx::ShiftLeft(m, w, h);
    for (int y = 1; y <= h; ++y) EXPECT_EQ(m(w, y), 1);
    EXPECT_EQ(m(13, 1), 0);  // never past W
}

TEST(DotEditModel, TurnsAndMirrorsMapDotsAndTwiceGiveTheGlyphBack) {
    for (auto [w, h] : {std::pair{9, 17}, std::pair{12, 24}, std::pair{16, 32}, std::pair{5, 7}}) {
        const DotMatrix src = Noise(unsigned(w * 100 + h));
        DotMatrix inv = src, ht = src, vt = src, rev = src;
        vx::InvertDots(inv, w, h);
        vx::HTurnDots(ht, w, h);
        vx::VTurnDots(vt, w, h);
        vx::ReverseDots(rev, w, h);
        for (int x = 1; x <= w; ++x)
            for (int y = 1; y <= h; ++y) {
                ASSERT_EQ(inv(w + 1 - x, h + 1 - y), src(x, y));
                ASSERT_EQ(ht(w + 1 - x, y), src(x, y));
                ASSERT_EQ(vt(x, h + 1 - y), src(x, y));
                ASSERT_EQ(rev(x, y), 1 - src(x, y));
            }
        for (const DotMatrix *m : {&inv, &ht, &vt, &rev}) ExpectOutsideEqual(*m, src, w, h);
        vx::InvertDots(inv, w, h);
        vx::HTurnDots(ht, w, h);
        vx::VTurnDots(vt, w, h);
        vx::ReverseDots(rev, w, h);
        EXPECT_EQ(inv, src);
        EXPECT_EQ(ht, src);
        EXPECT_EQ(vt, src);
        EXPECT_EQ(rev, src);
    }
}

TEST(DotEditModel, DeleteClearsBitsBeyondTheGlyphToo) {
    DotMatrix m = Noise(3);
    m(0, 0) = 1;
    vx::DeleteDots(m);
    for (int x = 1; x < DotMatrix::kCols; ++x)
        for (int y = 1; y < DotMatrix::kRows; ++y) ASSERT_EQ(m(x, y), 0);
    EXPECT_EQ(vx::EncodeDots(m, {9, 17, 9, 3, 1}), QString(54, '0'));
}

TEST(DotEditModel, HalfDotMarksEverySecondDotOfARun) {
    struct Case {
        const char *row;  // columns from 1
        std::vector<int> marked;
    } cases[] = {
        {"111......", {2}},
        {"1111.....", {2, 4}},
        {"1.1......", {}},
        {"11111....", {2, 4}},
        {"..11.111.", {4, 7}},
        {"........1", {}},
        {"111111111", {2, 4, 6, 8}},
    };
    for (const Case &c : cases) {
        DotMatrix m;
        for (int x = 1; x <= 9; ++x) m(x, 5) = c.row[x - 1] == '1';
        m(10, 5) = 1;  // beyond W: never part of a pair
        std::vector<int> got;
        for (const QPoint &p : vx::HalfDotMarks(m, 9, 17)) {
            EXPECT_EQ(p.y(), 5);
            got.push_back(p.x());
        }
        EXPECT_EQ(got, c.marked) << c.row;
    }
}

TEST(DotEditModel, GridCellsAndLinesFollowTheScale) {
    // 8 x 16: cells of 19 x 19 on a 20-pixel pitch; 16 x 32: 9 x 9 on 10.
    QImage grid(vx::kGridWidth, vx::kGridHeight, QImage::Format_RGB32);
    DotMatrix m;
    m(1, 1) = 1;
    vx::DrawGrid(grid, m, 8, 16, vx::MagOfWidth(8), vx::MagOfHeight(16));
    const QRgb red = vx::kDotRed.rgb(), white = vx::kDotWhite.rgb(), green = vx::kGridGreen.rgb();
    EXPECT_EQ(grid.pixel(0, 0), green);
    EXPECT_EQ(grid.pixel(1, 1), red);
    EXPECT_EQ(grid.pixel(19, 19), red);
    EXPECT_EQ(grid.pixel(20, 5), green);
    EXPECT_EQ(grid.pixel(21, 21), white);
    EXPECT_EQ(grid.pixel(159, 319), white);
    EXPECT_EQ(grid.pixel(160, 100), green);  // right of the glyph
    vx::DrawGrid(grid, m, 16, 32, vx::MagOfWidth(16), vx::MagOfHeight(32));
    EXPECT_EQ(grid.pixel(9, 9), red);
    EXPECT_EQ(grid.pixel(10, 9), green);
    EXPECT_EQ(grid.pixel(159, 319), white);
    EXPECT_EQ(grid.pixel(160, 319), green);
    EXPECT_EQ(grid.pixel(161, 321), green);
}

}  // namespace
