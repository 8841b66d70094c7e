// A small registered ROM data set for the glyph table tests, with helpers to
// put bytes into the image and to read the table's pixels back.
#pragma once

#include "TestSupport.h"
#include "fonttable/ViewFont.h"

#include <QPoint>
#include <set>
#include <utility>

namespace vxtest {

// Geometry of font type f: w x h dots in xb x yb byte positions.
inline void SetFont(int f, int w, int h, int xb, int yb) {
    vx::FontWidth[f] = w;
    vx::FontHeight[f] = h;
    vx::FontXBytes[f] = xb;
    vx::FontYBytes[f] = yb;
    vx::BytesPerGlyph[f] = xb * yb;
}

class TableFixture : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        using namespace vx;
        CodePages[1] = QStringLiteral("207FPC437");
        CodePages[2] = QStringLiteral("80FFPC437 upper");
        CodePages[3] = QStringLiteral("20FFWide");
        CodePages[4] = QStringLiteral("4130Backwards");
        CodePages[5] = QStringLiteral("207FPage end");
        CodePages[6] = QStringLiteral("207FImage end");
        CodePages[7] = QStringLiteral("206FTo row six");
        for (int s = 1; s <= kMaxIntlSets; ++s) IntlChars[s] = QStringLiteral("Set%1").arg(s);
        RomCount = 1;
        CurRom = 1;
        auto &rows = RomData[1];
        rows[SetNameRow] = QStringLiteral("TM-X;Ver 1.00");
        rows[1] = QStringLiteral("001000011000");  // Font A, Font B; C and D have none
        rows[2] = QStringLiteral("002000");
        rows[3] = QStringLiteral("003000");
        rows[4] = QStringLiteral("004000");
        rows[5] = QStringLiteral("0000FC");
        rows[6] = QStringLiteral("1FFF00");
        rows[7] = QStringLiteral("007000");
        // International sets 1 and 2 on page 0 (set 1 lacks slot 1, set 2 has
        // only slot 2), sets 9..12 on page 1, set 17 on page 2; Font A only.
        rows[61] = QStringLiteral("000000") + Slots(0x5040, 11);
        rows[62] = QStringLiteral("000000005200");
        for (int s = 9; s <= 12; ++s) rows[60 + s] = Slots(0x8000 + 0x400 * (s - 9), 12);
        rows[77] = Slots(0x9000, 12);
        SetPresence({1, 2});
        Font(0, 12, 24, 12, 3);
        Font(1, 9, 17, 9, 3);
        Font(2, 12, 24, 12, 3);
        GlyphLayout = UpToDown;
        FontType = 0;
        CurCodePage = 1;
        IntlPage = 0;
        SelCell = 0;
    }
    void TearDown() override {
        vx::IntlPage = 0;
        MainFixture::TearDown();
    }

    // n six-digit addresses 40h bytes apart from the linear address start.
    static QString Slots(std::uint32_t start, int n) {
        QString s;
        for (int k = 0; k < n; ++k) s += vx::RomAddress::fromLinear(start + 0x40u * k).text();
        return s;
    }
    // Presence row: the given international sets present.
    static void SetPresence(std::initializer_list<int> sets) {
        QString p = QString(60, '1') + QString(20, '0');
        for (int s : sets) p[60 + s - 1] = '1';
        vx::RomData[1][vx::PresenceRow] = p;
    }
    static void Font(int f, int w, int h, int xb, int yb) { SetFont(f, w, h, xb, yb); }
    static void Store(std::uint32_t lin, const QString &hex) {
        for (int i = 0; 2 * i < hex.size(); ++i) {
            char *d = vx::RomPage.data() + std::size_t(lin + i) * 2;
            d[0] = hex[2 * i].toLatin1();
            d[1] = hex[2 * i + 1].toLatin1();
        }
    }
    static QString Bytes(std::uint32_t lin, int n) {
        return QString::fromLatin1(vx::RomPage.data() + std::size_t(lin) * 2, 2 * n);
    }
    QRgb Px(int x, int y) const { return win->PicFont->surface().pixel(x, y); }
    // The box test pixel that tells a drawn cell from an undrawn one.
    bool Drawn(int cell) const {
        const QPoint o = vx::CellOrigin(cell);
        return Px(o.x() + 1, o.y() + 1) != vx::kTableBack;
    }
    int CountColour(QRgb c) const {
        const QImage &img = win->PicFont->surface();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
        return n;
    }
    // Checks every pixel of a cell's box: the listed dots (relative to the
    // box corner) in the dot colour, everything else in the box colour.
    void ExpectCell(int cell, QRgb box, QRgb dot, const std::set<std::pair<int, int>> &dots) const {
        const QPoint o = vx::CellOrigin(cell);
        int wrong = 0;
        for (int dy = 0; dy < vx::kBoxHeight; ++dy)
            for (int dx = 0; dx < vx::kBoxWidth; ++dx) {
                const QRgb want = dots.count({dx, dy}) ? dot : box;
                if (Px(o.x() + dx, o.y() + dy) != want && ++wrong <= 5)
                    ADD_FAILURE() << "cell " << cell << " pixel +" << dx << ",+" << dy << " is " << std::hex
                                  << Px(o.x() + dx, o.y() + dy) << ", want " << want;
            }
        for (auto [dx, dy] : dots)
            EXPECT_TRUE(dx >= 2 && dx <= 18 && dy >= 2 && dy <= 34) << "dot outside the printable area";
        EXPECT_EQ(wrong, 0);
    }
};

}  // namespace vxtest
