// The whole-area tools of the Kanji editor: their confirmation, the bytes
// they write, the marker they keep, and the dialog refusing other input
// while one runs.
#include "KanjiFixture.h"

#include "model/CGEdit.h"

#include <QTimer>
#include <random>

using namespace vx;
using platform::Answer;
using vxtest::KanjiFixture;

namespace {

// Adds three helpers to the Kanji fixture: a fixed filling of the CG area, a glyph decoder, and a
// queue of answers for the confirmation boxes.
class KanjiTools : public KanjiFixture {
protected:
    // Banks 8..31 get random upper-case digits; the marker is written by the
    // opening anyway.
    static void RandomArea() {
        // The fixed seed fills the area alike on every run. The count is 24 banks of 256 x 512
        // digits, two digits for each byte of 080000h..1FFFFFh, written from the start of bank 8.
        std::mt19937 rng(13);
        char *p = RomPage.page(8, 0);
        const std::size_t n = std::size_t(24) * 256 * 512;
        for (std::size_t i = 0; i < n; ++i) p[i] = "0123456789ABCDEF"[rng() & 15];
    }
    static CGGrid Decode(const char *digits, int n) {
        // The grid is zeroed before DecodeCGGlyph fills it with the fixture's layout.
        CGGrid g{};
        DecodeCGGlyph(digits, n, GlyphLayout, g);
        return g;
    }
    // Answers are used in the order they are queued, one for each message box shown.
    void Confirm(Answer a) { platform::msgBoxScript().answers.push_back(a); }
};

TEST_F(KanjiTools, ClearingAndDeletingWriteOneGlyphOfEverySlotAndKeepTheMarker) {
    struct Case {
        QAction *DlgKanji::*item;
        const char *text, *title;
        int from, to, value;
    };
    // from and to are offsets within each 128-byte code block: 0..71 covers the 24x24 glyph and
    // 96..127 the 16x16 one. value is the byte the tool writes there.
    const Case cases[] = {
        {&DlgKanji::MnuToolClear24, "Clearing the CG font (24x24).", "Clear 24x24 font", 0, 71, 0x00},
        {&DlgKanji::MnuToolClear16, "Clearing the CG font (16x16).", "Clear 16x16 font", 96, 127, 0x00},
        {&DlgKanji::MnuToolDelete16, "deleting the CG font (16x16).", "Delete 16x16 font", 96, 127, 0xFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Every byte then reads 77h, so any byte a tool leaves alone still shows 77h afterwards.
        RomPage.fill('7');
        RomEdited = false;
        boxes().clear();
        // The first trigger of the item is cancelled and the second is confirmed.
        Confirm(Answer::Cancel);
        Confirm(Answer::Ok);
        RomImage cancelled;
        Run([&](DlgKanji &d) {
            d.MnuEditIgnore->trigger();
            // Storing one set dot marks the current code as edited, so the test can check that the
            // mark outlives the tool.
            d.CG24[0][0] = 1;
            d.CmdCGSet->click();  // 3021h: byte 0 F7h, marked
            EXPECT_TRUE(RomEdited);
            RomEdited = false;
            cancelled = RomPage;
            (d.*c.item)->trigger();
            EXPECT_EQ(std::memcmp(cancelled.data(), RomPage.data(), RomPage.size()), 0);
            (d.*c.item)->trigger();
            EXPECT_TRUE(d.PrBCG->isHidden());
            EXPECT_EQ(d.PrBCG->value(), 0);
            EXPECT_TRUE(d.isEnabled());
            // The current code shows the new content.
            const CGGrid &g = c.from == 0 ? d.CG24 : d.CG16;
            // The dot follows the fill: 00h clears it and FFh sets it.
            EXPECT_EQ(g[3][3], c.value ? 1 : 0);
            EXPECT_FALSE(d.ShpCGEdit->isHidden());  // marks stay
        });
        // There are two boxes, one for each trigger; boxes()[1] is the confirmed one.
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1].text, c.text);
        EXPECT_EQ(boxes()[1].title, c.title);
        EXPECT_EQ(boxes()[1].buttons, platform::Buttons::OkCancel);
        EXPECT_EQ(boxes()[1].icon, platform::Icon::Information);
        // A step of FFE1h shifts the low bits at each pass, for example a = FFE1h gives block
        // FF80h, and s = 71 then gives FFC7h. The offsets in s sit on each side of the range
        // edges.
        for (std::uint32_t a = 0; a < 0x200000; a += 0x10000 - 0x20 + 1)  // a spread of every offset
            for (std::uint32_t s : {0u, 71u, 72u, 95u, 96u, 127u}) {
                const std::uint32_t at = (a & ~0x7Fu) + s;
                // The marker bytes and the byte that Set wrote (0C1080h) are checked apart below.
                if (at >= 0x1FFFFD || at == 0x0C1080) continue;
                // A byte changes only if it is at or above 080000h and its offset lies in the
                // case's range.
                const bool in = at >= 0x080000 && int(s) >= c.from && int(s) <= c.to;
                ASSERT_EQ(ByteAt(at), in ? c.value : 0x77) << std::hex << at;
            }
        // Only the 24x24 clear covers the byte Set wrote; the 16x16 tools leave it at F7h.
        EXPECT_EQ(ByteAt(0x0C1080), c.from == 0 ? 0x00 : 0xF7);
        // 1FFFFCh is offset 124 of its block, so only the 16x16 tools write it. The marker bytes
        // after it stay as they are.
        EXPECT_EQ(ByteAt(0x1FFFFC), c.from == 96 ? c.value : 0x77);
        EXPECT_EQ(ByteAt(0x1FFFFD), 0x00);
        EXPECT_EQ(ByteAt(0x1FFFFE), 0x55);
        EXPECT_EQ(ByteAt(0x1FFFFF), 0xAA);
        EXPECT_FALSE(RomEdited);
        EXPECT_EQ(CGMark[0x10][0x21], 1);
    }
}

TEST_F(KanjiTools, RowThenColumnConversionRestoresTheImage) {
    RandomArea();
    const RomImage start = [] {
        RomImage i = RomPage;
        // The editor writes the Japanese marker when it opens, so the expected image holds it too.
        WriteLanguageMarker(i, CGJapanese);
        return i;
    }();
    boxes().clear();
    // One confirmation for each of the two conversions.
    Confirm(Answer::Ok);
    Confirm(Answer::Ok);
    Run([&](DlgKanji &d) {
        d.MnuEditIgnore->trigger();
        // One click on the up arrow moves the code from 3021h to 3022h.
        d.UpDwCGCC->UpButton->click();  // 3022h
        d.ChkCG1Up->setChecked(true);
        const CGGrid org24 = d.CG24, org16 = Decode(CG16Digits(RomPage, 0x20, 0x05), 16);
        const CGGrid org2000 = Decode(CG24Digits(RomPage, 0x20, 0x00), 24);

        d.MnuToolConvertRow->trigger();
        EXPECT_EQ(Code(d), "3022");
        EXPECT_TRUE(d.ChkCG1Up->isChecked());
        EXPECT_FALSE(d.BatchMode);
        EXPECT_TRUE(d.PrBCG->isHidden());
        ExpectPreviewsShowTheGrids(d);  // drawn again in the text colour
        // Every glyph mirrored about its diagonal, Full Code second bytes too.
        const CGGrid now16 = Decode(CG16Digits(RomPage, 0x20, 0x05), 16);
        const CGGrid now2000 = Decode(CG24Digits(RomPage, 0x20, 0x00), 24);
        for (int x = 0; x < 24; ++x)
            for (int y = 0; y < 24; ++y) {
                // After the row conversion, each grid is the transpose of its old content.
                ASSERT_EQ(d.CG24[x][y], org24[y][x]);
                ASSERT_EQ(now2000[x][y], org2000[y][x]);
                if (x < 16 && y < 16) ASSERT_EQ(now16[x][y], org16[y][x]);
            }
        EXPECT_EQ(std::string(CG16Digits(RomPage, 0x7F, 0x7F), 64), std::string(CG16Digits(start, 0x7F, 0x7F), 64));

        d.MnuToolConvertCol->trigger();
    });
    EXPECT_EQ(boxes().back().title, "Column Convert");
    EXPECT_EQ(boxes().back().text, "Converting to the 'Column' scan data.");
    // The column conversion undoes the row conversion byte for byte.
    EXPECT_EQ(std::memcmp(start.data(), RomPage.data(), RomPage.size()), 0);
    EXPECT_FALSE(RomEdited);
    // No mark is left set once the conversions have run.
    for (const auto &row : CGMark)
        for (Byte m : row) ASSERT_EQ(m, 0);
}

TEST_F(KanjiTools, ConversionWithTheSmallFontIgnoredLeavesThe16x16Glyphs) {
    RandomArea();
    // Glyphs symmetric about their diagonal: written again only when the
    // stored digits are not upper case.
    PutGlyph24(0x41, 0x41, std::string(144, '0'));
    PutGlyph24(0x41, 0x42, std::string(144, 'f'));
    const RomImage before = RomPage;
    Confirm(Answer::Ok);
    Run([&](DlgKanji &d) { d.MnuToolConvertCol->trigger(); });
    for (int hi = 0x20; hi <= 0x7F; hi += 7)
        for (int lo = 0; lo <= 0x7F; lo += 5)
            ASSERT_EQ(std::string(CG16Digits(RomPage, hi, lo), 64), std::string(CG16Digits(before, hi, lo), 64));
    EXPECT_EQ(Glyph24(0x41, 0x41), std::string(144, '0'));
    EXPECT_EQ(Glyph24(0x41, 0x42), std::string(144, 'F'));
    // A random glyph that changed shows that the conversion did run.
    EXPECT_NE(Glyph24(0x30, 0x21), std::string(CG24Digits(before, 0x30, 0x21), 144));
}

// While a tool runs the dialog takes no other input: menus, buttons and
// closing are refused until it ends.
TEST_F(KanjiTools, TheDialogRefusesInputWhileAConversionRuns) {
    Confirm(Answer::Ok);
    bool sawBusy = false, enabledWhileBusy = true, openAfterClose = false;
    Run([&](DlgKanji &d) {
        d.show();
        // A zero-interval timer fires whenever the conversion lets events run. It acts once, the
        // first time it sees BatchMode set.
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!d.BatchMode) return;
            probe.stop();
            sawBusy = d.Busy();
            enabledWhileBusy = d.isEnabled() || d.MenuBar->isEnabled() || d.CmdCGSet->isEnabled();
            // Closing, the menu items and the language change must all be refused while the tool
            // runs.
            d.close();
            d.MnuFileClose->trigger();
            d.MnuEdit24Clear->trigger();
            d.MnuLanguageCode[1]->trigger();
            openAfterClose = d.isVisible();
        });
        probe.start();
        d.MnuToolConvertRow->trigger();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.isEnabled());
        EXPECT_TRUE(d.CmdCGSet->isEnabled());
        // The language is unchanged because the language item was refused during the run.
        EXPECT_EQ(d.LblLanguage->text(), "Japanese");
        d.MnuFileClose->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(enabledWhileBusy);
    EXPECT_TRUE(openAfterClose);
    // The marker byte survives the interrupted attempts.
    EXPECT_EQ(ByteAt(0x1FFFFD), 0x00);
}

TEST_F(KanjiTools, ClearEditStatusClearsEveryMarkAndNotTheImage) {
    Confirm(Answer::Ok);
    Run([&](DlgKanji &d) {
        // Storing a changed dot marks the current code, giving the tool a mark to clear.
        d.CG24[1][1] = 0;
        d.CmdCGSet->click();
        EXPECT_FALSE(d.ShpCGEdit->isHidden());
        const RomImage before = RomPage;
        d.MnuToolClearEditStatus->trigger();
        EXPECT_TRUE(d.ShpCGEdit->isHidden());
        EXPECT_EQ(std::memcmp(before.data(), RomPage.data(), RomPage.size()), 0);
    });
    EXPECT_EQ(boxes().back().title, "Clear Edit status");
    EXPECT_EQ(boxes().back().text, "Clear the Edit status.");
    EXPECT_EQ(CGMark[0x10][0x21], 0);
    // Clearing the marks leaves RomEdited as Set left it.
    EXPECT_TRUE(RomEdited);  // Set's flag stays
}

}  // namespace
