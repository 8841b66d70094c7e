// The Kanji editor on the shipped 2 MiB flash demo image, worked as a user
// works it: open the image from the recent list, Tool > Make Kanji(CG) Font,
// paint with the mouse, Set, close, then File > Save as > CG (Kanji) Data,
// and read the saved S-records back.
#include "KanjiFixture.h"

#include "core/DlgSave.h"
#include "core/FileCont.h"
#include "core/RegData.h"

#include <QFileInfo>

using namespace vx;

namespace {

class KanjiEndToEnd : public vxtest::KanjiFixture {};

TEST_F(KanjiEndToEnd, PaintSetAndSaveTheCGArea) {
    vxtest::LoadShippedRegistration(dir.path());
    ASSERT_EQ(DlgParam, "");
    int set = 0;
    for (int s = 1; s <= RomCount; ++s)
        if (RomData[s][SetNameRow] == "PT-800K;V3.00") set = s;
    ASSERT_GT(set, 0);
    const QString image = QFileInfo(QStringLiteral(VX_EXE)).absolutePath() + "/Demo/PT800K.hex";
    Career[0] = {RomData[set][SetNameRow], image};
    CareerCount = 1;
    Handlers.MnuFileCareer(0);
    ASSERT_EQ(CurRom, set);
    ASSERT_TRUE(win->MnuToolMakeCG->isEnabled());
    ASSERT_EQ(GlyphLayout, LeftToRight);
    const std::string demo3021(CG24Digits(RomPage, 0x30, 0x21), 144);
    ASSERT_NE(demo3021, std::string(144, '0'));  // the JIS glyph of 3021h is there

    CGGrid painted{};
    platform::SetModalDriver([&](QDialog *dlg) {
        auto *d = qobject_cast<DlgKanji *>(dlg);
        ASSERT_NE(d, nullptr);
        d->show();
        ASSERT_TRUE(vxtest::WaitExposed(d));
        QWindow *w = d->windowHandle();
        auto at = [&](int x, int y) { return DotAt(*d, d->PicCG, x, y); };
        // Row 23 (the glyph's empty bottom row): a drag across it with the
        // left button, then one dot cleared with the right button.
        QTest::mouseMove(w, at(0, 23));
        QTest::mousePress(w, Qt::LeftButton, {}, at(0, 23));
        QTest::mouseMove(w, at(9, 23));
        QTest::mouseMove(w, at(19, 23));
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(19, 23));
        QTest::mouseMove(w, at(4, 23));
        QTest::mouseClick(w, Qt::RightButton, {}, at(4, 23));
        painted = d->CG24;
        QTest::mouseClick(d->CmdCGSet, Qt::LeftButton);
        EXPECT_FALSE(d->ShpCGEdit->isHidden());
        d->MnuFileClose->trigger();
    });
    win->MnuToolMakeCG->trigger();
    for (int x = 0; x < 24; ++x) EXPECT_EQ(painted[x][23], x <= 19 && x != 4 ? 1 : 0) << x;
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(CGMark[0x10][0x21], 1);
    EXPECT_EQ(std::string(CG24Digits(RomPage, 0x30, 0x21), 138), demo3021.substr(0, 138));
    EXPECT_EQ(std::string(CG24Digits(RomPage, 0x30, 0x21) + 138, 6), "F7FFF0");  // row 23

    // File > Save as > CG (Kanji) Data.
    const QString out = path("kanji.hex");
    platform::SetModalDriver([&](QDialog *dlg) {
        auto *d = qobject_cast<DlgSave *>(dlg);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->OptKindData[2], Qt::LeftButton);
        QTest::mouseClick(d->CmdSave, Qt::LeftButton);
    });
    platform::fileDialogScript().paths.push_back(out);
    win->MnuFileSave->trigger();
    EXPECT_FALSE(DlgFlag);

    RomImage saved;
    saved.fill('F');
    ASSERT_TRUE(ReadSRecordFile(out, saved).ok());
    CGGrid back{};
    DecodeCGGlyph(CG24Digits(saved, 0x30, 0x21), 24, LeftToRight, back);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) ASSERT_EQ(back[x][y], painted[x][y]) << x << "," << y;
    // The rest of the area as it stands, the marker included; nothing below bank 8.
    EXPECT_EQ(std::memcmp(saved.page(8, 0), RomPage.page(8, 0), std::size_t(24) * 256 * 512), 0);
    EXPECT_EQ(saved.byteAt(RomAddress::fromLinear(0x1FFFFD)), 0x00);
    EXPECT_EQ(saved.byteAt(RomAddress::fromLinear(0x000100)), 0xFF);
    RomFileName.clear();
    RomEdited = false;
}

}  // namespace
