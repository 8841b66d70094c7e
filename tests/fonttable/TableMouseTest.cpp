// Selecting glyph cells with the mouse on PicFont (real mouse events through
// QTest): the box moves, gaps and undrawn cells are ignored, only the left
// button counts, a double click on a hit cell opens the dot editor.
#include "TableFixture.h"
#include "core/Handlers.h"
#include "fonttable/DlgEdit.h"
#include "fonttable/TableCommands.h"

#include <QTest>
#include <QWindow>

namespace {

using vx::RomAddress;

class TableMouse : public vxtest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        win->show();
        ASSERT_TRUE(vxtest::WaitExposed(win.get()));
        vx::DrawCodePageTable();
    }
    void Press(Qt::MouseButton b, QPoint p) { QTest::mousePress(win->PicFont, b, {}, p); QTest::mouseRelease(win->PicFont, b, {}, p); }
    // What the window system delivers for a double click: press, release,
    // double click (in place of the second press), release.
    void DoubleClick(QPoint p) {
        Press(Qt::LeftButton, p);
        QTest::mouseDClick(win->PicFont, Qt::LeftButton, {}, p);
        QTest::mouseRelease(win->PicFont, Qt::LeftButton, {}, p);
    }
    static QPoint Inside(int cell, int dx = 10, int dy = 20) { return vx::CellOrigin(cell) + QPoint(dx, dy); }
};

TEST_F(TableMouse, PressMovesTheSelectionBox) {
    vx::GlyphMark[1][0x20][0] = vx::MarkRecent;
    Store(0x1000 + 36 * (0x55 - 0x20), QStringLiteral("80"));
    Press(Qt::LeftButton, Inside(0x55));
    EXPECT_TRUE(vx::CellHit);
    EXPECT_EQ(vx::SelCell, 0x55);
    EXPECT_EQ(vx::GlyphAdr, RomAddress::fromLinear(0x1000 + 36 * (0x55 - 0x20)));
    ExpectCell(0x55, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}});
    ExpectCell(0x20, vx::kTableBoxRecent, vx::kTableDotBlue, {});  // the old cell shows its own mark
    // The box's edge pixels belong to the cell as well.
    Press(Qt::LeftButton, vx::CellOrigin(0x56));
    EXPECT_EQ(vx::SelCell, 0x56);
    Press(Qt::LeftButton, vx::CellOrigin(0x57) + QPoint(20, 36));
    EXPECT_EQ(vx::SelCell, 0x57);
    ExpectCell(0x55, vx::kTableBoxPlain, vx::kTableDotBlue, {{3, 2}});
}

TEST_F(TableMouse, GapsUndrawnCellsAndOtherButtonsAreIgnored) {
    Press(Qt::LeftButton, Inside(0x30));
    ASSERT_EQ(vx::SelCell, 0x30);
    const QPoint gaps[] = {vx::CellOrigin(0x31) + QPoint(21, 5), vx::CellOrigin(0x31) + QPoint(5, 37),
                           Inside(0x10), QPoint(0, 10), QPoint(385, 10)};
    for (QPoint p : gaps) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        Press(Qt::LeftButton, p);
        EXPECT_FALSE(vx::CellHit);
        EXPECT_EQ(vx::SelCell, 0x30);
    }
    Press(Qt::LeftButton, Inside(0x30));  // the selected cell: a hit, nothing redrawn
    EXPECT_TRUE(vx::CellHit);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        Press(b, Inside(0x10));  // would clear CellHit if it counted
        EXPECT_TRUE(vx::CellHit);
        Press(b, Inside(0x40));
        EXPECT_EQ(vx::SelCell, 0x30);
    }
    // Past the grid's bottom: row 8, ignored even though it lies inside the limits.
    vx::Handlers.PicFontMouseDown(1, 100, 324);
    EXPECT_FALSE(vx::CellHit);
}

TEST_F(TableMouse, CellAtRoundsAndBounds) {
    struct Case {
        double x, y;
        int cell;
    };
    const Case cases[] = {
        // a press is rounded to the nearest pixel before the division
        {1, 3, 0},        {24.4, 3, 0},    {24.5, 3, 1},   {25, 42.4, 1}, {25, 42.5, 17},
        {384, 322, 127},  {0.9, 10, -1},
        {10, 2.9, -1},    {384.1, 10, -1}, {10, 325.5, -1},
        {10, 323, -1},    {385, 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const int want = c.cell;
        EXPECT_EQ(vx::CellAt(c.x, c.y), want);
    }
}

TEST_F(TableMouse, StrayDotsNeverMakeAnUndrawnCellSelectable) {
    // Four bytes per column at a pitch of 2 reach into the row below, where
    // this code page (20h..6Fh) draws no cells.
    Font(0, 6, 16, 6, 4);
    vx::CurCodePage = 7;
    Store(0x7000 + 24 * (0x60 - 0x20), QString(48, 'F'));
    vx::DrawCodePageTable();
    const QPoint stray(vx::CellOrigin(0x60).x() + 4, vx::CellOrigin(0x60).y() + 2 + 40);
    ASSERT_EQ(Px(stray.x(), stray.y()), vx::kTableDotBlue);
    ASSERT_EQ(vx::CellAt(stray.x(), stray.y()), 0x70);
    Press(Qt::LeftButton, stray);
    EXPECT_FALSE(vx::CellHit);
    EXPECT_EQ(vx::SelCell, 0x20);
    // Even with the undrawn cell's test pixel coloured, it is not a drawn cell.
    const QPoint corner = vx::CellOrigin(0x70) + QPoint(1, 1);
    win->PicFont->surface().setPixel(corner, vx::kTableDotBlue);
    EXPECT_FALSE(vx::TableCellDrawn(0x70));
    Press(Qt::LeftButton, corner);
    EXPECT_FALSE(vx::CellHit);
    EXPECT_EQ(vx::SelCell, 0x20);
}

TEST_F(TableMouse, InternationalViewSelectsSlotsByTheirRegisteredAddress) {
    vx::Handlers.MnuSetINChar();
    ASSERT_EQ(vx::SelCell, 1);
    Press(Qt::LeftButton, Inside(17));
    EXPECT_EQ(vx::SelCell, 17);
    EXPECT_EQ(vx::GlyphAdr, (RomAddress{0, 0x52, 0}));
    ExpectCell(1, vx::kTableBoxPlain, vx::kTableDotBlue, {});
    Press(Qt::LeftButton, Inside(16));  // set 2 has no slot 1
    EXPECT_FALSE(vx::CellHit);
    Press(Qt::LeftButton, Inside(13));  // column 13: never a slot
    EXPECT_FALSE(vx::CellHit);
    EXPECT_EQ(vx::SelCell, 17);
}

TEST_F(TableMouse, DoubleClickOpensTheEditorOnlyAfterAHit) {
    int opened = 0;
    vx::platform::SetModalDriver([&](QDialog *d) {
        ++opened;
        EXPECT_EQ(vx::DlgParam, "PC437  44h");
        QTest::mouseClick(qobject_cast<vx::DlgEdit *>(d)->CmdCancel, Qt::LeftButton);
    });
    DoubleClick(Inside(0x44));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(vx::SelCell, 0x44);
    DoubleClick(vx::CellOrigin(0x45) + QPoint(22, 5));
    EXPECT_EQ(opened, 1) << "a double click on a gap opens nothing";
    EXPECT_EQ(vx::SelCell, 0x44);
}

TEST_F(TableMouse, DoubleClickOpensAnEditorThatIgnoresTheHeldButtonThenPaintsAndWritesBack) {
    const QPoint p = Inside(0x41);
    const std::uint32_t adr = 0x1000 + 36 * (0x41 - 0x20);
    vx::platform::SetModalDriver([&](QDialog *d) {
        auto *dlg = qobject_cast<vx::DlgEdit *>(d);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(vxtest::WaitExposed(dlg));
        QWindow *w = dlg->windowHandle();
        auto at = [&](int x, int y) { return dlg->PicFont->mapTo(dlg, QPoint(10 * (x - 1) + 5, 10 * (y - 1) + 5)); };
        // The dialog opened on the second press of the double click: the
        // left button is still down while the pointer crosses the grid.
        QTest::mouseMove(w, at(2, 2));
        QTest::mouseMove(w, at(3, 2));
        EXPECT_TRUE(dlg->SkipLeft);
        EXPECT_EQ(dlg->LblDotX->text(), QStringLiteral(" 0")) << "held-left moves are ignored entirely";
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(3, 2));
        QTest::mouseMove(w, at(1, 1));
        EXPECT_FALSE(dlg->SkipLeft);
        QTest::mouseClick(w, Qt::LeftButton, {}, at(1, 1));
        EXPECT_EQ(dlg->Dot(1, 1), 1);
        EXPECT_EQ(dlg->Dot(2, 2) + dlg->Dot(3, 2), 0);
        QTest::mouseClick(dlg->CmdSet, Qt::LeftButton);
    });
    Press(Qt::LeftButton, p);
    // The release of the double click arrives after the dialog has closed.
    QTest::mouseDClick(win->PicFont, Qt::LeftButton, {}, p);
    EXPECT_EQ(Bytes(adr, 4), QStringLiteral("80000000"));
    EXPECT_EQ(vx::GlyphMark[1][0x41][0], vx::MarkRecent);
    EXPECT_TRUE(vx::RomEdited);
    ExpectCell(0x41, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}});
}

// Cell 127 is an ordinary cell of a code page: code 7Fh of a lower half, FFh
// of an upper half. Every command works on it, and selecting another cell
// draws it unselected again.
TEST_F(TableMouse, TheLastCellOfACodePageIsACellLikeAnyOther) {
    struct Case {
        int page;
        std::uint32_t adr;  // of the glyph in cell 127
        const char *param;
    } cases[] = {
        {1, 0x1000 + 36 * (0x7F - 0x20), "PC437  7Fh"},
        {2, 0x2000 + 36 * 0x7F, "PC437 upper  FFh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.param);
        vx::CurCodePage = vx::Byte(c.page);
        vx::DrawCodePageTable();
        vx::RomEdited = false;
        const QString glyph = QStringLiteral("0102") + QString(68, '0');
        Store(c.adr, glyph);
        QString seen;
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<vx::DlgEdit *>(d);
            ASSERT_NE(dlg, nullptr);
            seen = vx::DlgParam;
            dlg->Dot(1, 1) = 1;
            dlg->Set();
        });
        DoubleClick(Inside(127));
        ASSERT_EQ(vx::SelCell, 127);
        EXPECT_EQ(seen, c.param) << "the dot editor opens on the cell";
        EXPECT_EQ(Bytes(c.adr, 2), "8102");
        EXPECT_EQ(vx::GlyphMark[c.page][127][0], vx::MarkRecent);
        EXPECT_TRUE(vx::RomEdited);

        win->MnuEditCopy[0]->trigger();
        EXPECT_EQ(vx::CopyBuf[0], QStringLiteral("8102") + QString(68 + 128, '0'));
        win->MnuEditSpace->trigger();
        EXPECT_EQ(Bytes(c.adr, 2), "0000");
        win->MnuEditPaste[0]->trigger();
        EXPECT_EQ(Bytes(c.adr, 2), "8102");
        vx::CopyBuf[0].clear();
        win->MnuEditCut->trigger();
        EXPECT_EQ(vx::CopyBuf[0], QStringLiteral("8102") + QString(68 + 128, '0'));
        EXPECT_EQ(Bytes(c.adr, 2), "0000");
        ExpectCell(127, vx::kTableBoxSelected, vx::kTableDotBlue, {});

        Press(Qt::LeftButton, Inside(126));
        EXPECT_EQ(vx::SelCell, 126);
        ExpectCell(127, vx::kTableBoxRecent, vx::kTableDotBlue, {});
        vx::platform::SetModalDriver({});
    }
}

}  // namespace
