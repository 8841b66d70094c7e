// The font list printout drawn on a recording painter: the header, the code
// page table with its address groups, steps row and lines, and the
// international tables in letter-width columns.
#include "PrintSupport.h"

#include "core/Main.h"
#include "printerlink/PrnList.h"

using namespace vx;
using vxtest::RecordingPainter;

namespace {

constexpr double w = RecordingPainter::kW, h = RecordingPainter::kH;

class PrintFontListTest : public vxtest::PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        CodePages[1] = "207FAlphanumeric";
        CodePages[2] = "80FFPC437 (USA: Standard Europe)";
        CodePages[3] = "80FFKatakana";
        CodePages[4] = "20FFWide";
        IntlChars[1] = "USA";
        IntlChars[2] = "France";
        IntlChars[3] = "Germany";
        auto &rows = RomData[1];
        rows[1] = "000100006F20";                      // Font-C and Font-D missing
        rows[2] = "0A0B0C0D0E0F101112131415161718";  // four different groups (and more)
        rows[3] = "000300";                            // registered, but not in the set
        rows[4] = "000000000400";                      // Font-A "000000"
        // Set 1: slot 0 and slot 11 of Font-A, slot 1 "000000"; Font-B: slot 2.
        QString s1 = QString(288, '0');
        s1.replace(0, 6, "00A100");
        s1.replace(66, 6, "00a1ff");
        s1.replace(72 + 12, 6, "00B200");
        rows[61] = s1;
        rows[62].clear();     // present, without addresses
        rows[63] = "00C300";  // addresses, but not present
    }
    void Open() {
        // Font A 12x24 (36 bytes), Font B 9x17 (27 bytes), no Font C or D.
        OpenSet("1224020309170203", vxtest::Presence({1, 2, 4}, {1, 2}));
        // Set 2 has no row, so the set's activation does not see it; the list
        // goes by the presence row alone.
        ASSERT_TRUE(win->MnuSetCodePage[1]->isVisible());
        ASSERT_FALSE(win->MnuSetCodePage[3]->isVisible());
        ASSERT_TRUE(win->MnuSetINChar->isVisible());
        ASSERT_EQ(BytesPerGlyph[0], 36);
        ASSERT_EQ(BytesPerGlyph[1], 27);
        ASSERT_EQ(BytesPerGlyph[2], 0);
    }
};

TEST_F(PrintFontListTest, HeaderModelAndCodePageTable) {
    Open();
    RecordingPainter p;
    const QDateTime now(QDate(2026, 3, 5), QTime(7, 4));
    ASSERT_TRUE(PrintFontList(p, now));

    EXPECT_EQ(p.fontSizes, std::vector<double>{9});
    EXPECT_EQ(p.at(0, 0), "Mar.05.2026  07:04       Glyphcrafts  Ver.1.00");
    EXPECT_EQ(p.at(10, 2 * h), "Model");
    EXPECT_EQ(p.at(20, 2 * h), "TPT-310");
    EXPECT_EQ(p.at(10, 3 * h), "ROM Version");
    EXPECT_EQ(p.at(20, 3 * h), "V1.00");

    const char *heads[][2] = {{"9", "Code page"}, {"29", "Code"},   {"38", "Font-A"},
                              {"47", "Font-B"},   {"56", "Font-C"}, {"65", "Font-D"}};
    for (auto &hd : heads) EXPECT_EQ(p.at(QString(hd[0]).toDouble(), 5 * h), hd[1]);

    // Row 6: code page 1; its Font-A group one character at a time at pitch w.
    EXPECT_EQ(p.at(9, 6 * h), "Alphanumeric");
    EXPECT_EQ(p.at(29, 6 * h), "20h--7Fh");
    const QString a = "000100h", b = "006F20h";
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(p.at(38 + j * w, 6 * h), a.mid(j, 1)) << j;
        EXPECT_EQ(p.at(47 + j * w, 6 * h), b.mid(j, 1)) << j;
    }
    EXPECT_EQ(p.at(56, 6 * h), "-----");
    EXPECT_EQ(p.at(65, 6 * h), "-----");
    // Row 7: code page 2, each column its own group, the fourth under Font-D.
    EXPECT_EQ(p.at(9, 7 * h), "PC437 (USA: Standard Europe)");
    EXPECT_EQ(p.at(29, 7 * h), "80h--FFh");
    const char *groups[] = {"0A0B0Ch", "0D0E0Fh", "101112h", "131415h"};
    for (int f = 0; f < 4; ++f) {
        QString got;
        for (int j = 0; j < 7; ++j) got += p.at(38 + 9 * f + j * w, 7 * h);
        EXPECT_EQ(got, groups[f]) << f;
    }
    // Code page 3 is not in the set; row 8 is code page 4, registered 20h-FFh.
    EXPECT_TRUE(p.find("Katakana").empty());
    EXPECT_EQ(p.at(29, 8 * h), "20h--FFh");
    EXPECT_EQ(p.at(38, 8 * h), "-----");

    // The steps row right under the last code page row (n = 3).
    EXPECT_EQ(p.at(38, 9 * h), " 36 steps");
    EXPECT_EQ(p.at(47, 9 * h), " 27 steps");
    EXPECT_EQ(p.at(56, 9 * h), "");
    EXPECT_EQ(p.at(65, 9 * h), "");
    EXPECT_EQ(p.at(9, 9 * h), "");

    for (int k = 5; k <= 10; ++k) EXPECT_TRUE(p.hasLine(8, k * h, 73, k * h)) << k;
    EXPECT_FALSE(p.hasLine(8, 11 * h, 73, 11 * h));
    for (double x : {8, 28, 37, 46, 55, 64, 73}) EXPECT_TRUE(p.hasLine(x, 5 * h, x, 10 * h)) << x;
    EXPECT_EQ(p.endDocs, 1);
    EXPECT_EQ(win->PrBar->value(), 100);
}

TEST_F(PrintFontListTest, InternationalTables) {
    Open();
    RecordingPainter p;
    ASSERT_TRUE(PrintFontList(p));

    // n = 3 code page rows: the table ends at row 9, two empty rows, R = 12.
    const int R = 12;
    EXPECT_EQ(p.at(9, (R + 3) * h), "Font-A");
    EXPECT_EQ(p.at(9, (R + 4) * h), "I.N Character");
    const char *codes[] = {"23h", "24h", "40h", "5Bh", "5Ch", "5Dh", "5Eh", "60h", "7Bh", "7Ch", "7Dh", "7Eh"};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(p.at((21 + 6.5 * k) * w, (R + 4) * h), codes[k]) << k;

    // Set 1: its number, name and two slots; slot 1 "000000" stays empty.
    EXPECT_EQ(p.at(6, (R + 5) * h), " 0");
    EXPECT_EQ(p.at(9, (R + 5) * h), "USA");
    EXPECT_EQ(p.at(19.5 * w, (R + 5) * h), "00A100");
    EXPECT_EQ(p.at((19.5 + 6.5) * w, (R + 5) * h), "");
    EXPECT_EQ(p.at((19.5 + 6.5 * 11) * w, (R + 5) * h), "00a1ff");
    // Set 2 is present without addresses: number and name only. Set 3 has
    // addresses but is not present: no row.
    EXPECT_EQ(p.at(6, (R + 6) * h), " 1");
    EXPECT_EQ(p.at(9, (R + 6) * h), "France");
    EXPECT_TRUE(p.find("Germany").empty());
    EXPECT_TRUE(p.find("00C300").empty());

    // m = 2 rows: three horizontal lines to 97w, fifteen vertical lines.
    for (int j = 0; j <= 2; ++j) EXPECT_TRUE(p.hasLine(6, (R + 5 + j) * h, 97 * w, (R + 5 + j) * h)) << j;
    EXPECT_FALSE(p.hasLine(6, (R + 8) * h, 97 * w, (R + 8) * h));
    EXPECT_TRUE(p.hasLine(6, (R + 5) * h, 6, (R + 7) * h));
    EXPECT_TRUE(p.hasLine(8, (R + 5) * h, 8, (R + 7) * h));
    for (int k = 0; k <= 12; ++k)
        EXPECT_TRUE(p.hasLine((19 + 6.5 * k) * w, (R + 5) * h, (19 + 6.5 * k) * w, (R + 7) * h)) << k;

    // Font-B's table starts at row R + 5 + m; Font-C and Font-D have no bytes.
    const int R2 = R + 7;
    EXPECT_EQ(p.at(9, (R2 + 3) * h), "Font-B");
    EXPECT_EQ(p.at((19.5 + 6.5 * 2) * w, (R2 + 5) * h), "00B200");
    EXPECT_TRUE(p.find("Font-C").size() == 1);  // only the code page table's head
    EXPECT_TRUE(p.find("Font-D").size() == 1);

    // Code page table 6 + 7 lines, two international tables of 3 + 15.
    EXPECT_EQ(p.lines.size(), 6u + 7u + 2 * 18u);
    EXPECT_TRUE(p.circles.empty());
}

TEST_F(PrintFontListTest, InternationalTableWithoutListedSets) {
    // The international item is shown, but no set is marked present: each
    // font type prints its two head rows and no lines, and the next table
    // starts right under them.
    Open();
    RomData[1][PresenceRow] = vxtest::Presence({1, 2, 4}, {});
    ASSERT_TRUE(win->MnuSetINChar->isVisible());
    RecordingPainter p;
    ASSERT_TRUE(PrintFontList(p));
    const int R = 12, R2 = R + 5;
    EXPECT_EQ(p.at(9, (R + 3) * h), "Font-A");
    EXPECT_EQ(p.at(9, (R + 4) * h), "I.N Character");
    EXPECT_EQ(p.at((21 + 6.5 * 11) * w, (R + 4) * h), "7Eh");
    EXPECT_EQ(p.at(9, (R2 + 3) * h), "Font-B");
    EXPECT_EQ(p.at(9, (R2 + 4) * h), "I.N Character");
    EXPECT_TRUE(p.find("USA").empty());
    EXPECT_EQ(p.lines.size(), 6u + 7u);
}

TEST_F(PrintFontListTest, SetWithoutInternationalOrCodePages) {
    // No international set and no code page in the set: the head, the steps
    // row right under it, and horizontal lines at rows 5, 6 and 7 only.
    RomData[1][1].clear();
    RomData[1][2].clear();
    RomData[1][4].clear();
    RomData[1][61].clear();
    RomData[1][63].clear();
    OpenSet("12240203", vxtest::Presence({}, {}));
    ASSERT_FALSE(win->MnuSetINChar->isVisible());
    RecordingPainter p;
    ASSERT_TRUE(PrintFontList(p));
    EXPECT_EQ(p.at(38, 6 * h), " 36 steps");
    EXPECT_EQ(p.lines.size(), 3u + 7u);
    for (int k = 5; k <= 7; ++k) EXPECT_TRUE(p.hasLine(8, k * h, 73, k * h)) << k;
    EXPECT_TRUE(p.find("I.N Character").empty());
    EXPECT_TRUE(p.find("Font-A").size() == 1);
}

}  // namespace
