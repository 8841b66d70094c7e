// The glyph table commands through the main window's handlers: code page,
// international page and font type choice, Edit Font around the dot editor,
// Delete, Cut, Copy, Paste and Redraw of Fonts.
#include "TableFixture.h"
#include "core/Handlers.h"
#include "fonttable/DlgEdit.h"
#include "fonttable/TableCommands.h"

#include <QApplication>

namespace {

using vx::Handlers;
using vx::RomAddress;
using vx::platform::Answer;

// Drives the glyph table's menu and mouse handlers on a fixture window and checks the image bytes,
// glyph marks, clipboard buffers, menu states, labels and status text they leave behind. Each case
// starts from the code page 1 table, drawn with its menu entry checked. Select picks a cell
// through the same press handler the picture uses, so SelCell and the cell colours follow the real
// path. Edit Font cases install a modal driver that plays the dot editor before the handler
// returns, and Redraw cases script the message box answers. CellAdr locates a 36-byte lower-half
// glyph in the table at 1000h.
class TableCommands : public vxtest::TableFixture {
protected:
    // Draws the table before checking the menu entry, so every case begins in the code page 1 view
    // with cell 20h selected, which the Cut case relies on.
    void SetUp() override {
        TableFixture::SetUp();
        vx::DrawCodePageTable();
        win->MnuSetCodePage[1]->setChecked(true);
    }
    QString Status() const { return win->StBar->panel1->text(); }
    // Selects a drawn cell the way a press on its box does.
    void Select(int cell) {
        const QPoint o = vx::CellOrigin(cell);
        // The press lands one pixel inside the cell origin, within its box; the assertion stops
        // the case at once if the handler selected another cell.
        Handlers.PicFontMouseDown(1, o.x() + 1, o.y() + 1);
        ASSERT_EQ(vx::SelCell, cell);
    }
    // Example: cell 41h lies at 1000h + 36 × 21h = 14A4h. The formula fits only lower-half cells
    // of 36-byte glyphs; other layouts compute their own addresses.
    static std::uint32_t CellAdr(int cell) { return 0x1000 + 36u * (cell - 0x20); }
};

TEST_F(TableCommands, DeleteClearsExactlyOneGlyphAcrossAPageEnd) {
    // Glyph 20h of this page spans FCh..11Fh, so it crosses the 100h boundary.
    vx::CurCodePage = 5;  // glyph of 20h at 0000FCh, 36 bytes
    vx::DrawCodePageTable();
    // 64 bytes of FF cover F0h..12Fh, leaving one set byte on each side of the glyph to prove
    // Delete clears exactly 36 bytes.
    Store(0xF0, QString(2 * 64, 'F'));
    Handlers.MnuEditSpace();
    EXPECT_EQ(Bytes(0xFB, 1), "FF");
    EXPECT_EQ(Bytes(0xFC, 36), QString(72, '0'));
    EXPECT_EQ(Bytes(0xFC + 36, 1), "FF");
    EXPECT_EQ(vx::GlyphMark[5][0x20][0], vx::MarkRecent);
    EXPECT_TRUE(vx::RomEdited);
    // While still selected, the cleared cell keeps the selection box and shows no dots.
    ExpectCell(0x20, vx::kTableBoxSelected, vx::kTableDotBlue, {});
    // Once another cell is selected the deleted one shows an empty cyan box.
    Select(0x21);
    ExpectCell(0x20, vx::kTableBoxRecent, vx::kTableDotBlue, {});
}

TEST_F(TableCommands, DeleteCopyAndPasteStopAtTheImageEnd) {
    vx::CurCodePage = 6;
    vx::DrawCodePageTable();
    // Only four bytes of this glyph exist before the image end, so Copy yields eight digits and
    // still appends its 128 zeros.
    Select(0x27);  // 1FFFFCh: four bytes exist
    Store(0x1FFFFC, QStringLiteral("A1B2C3D4"));
    Handlers.MnuEditCopy(1);
    EXPECT_EQ(vx::CopyBuf[1], QStringLiteral("A1B2C3D4") + QString(128, '0'));
    Handlers.MnuEditSpace();
    EXPECT_EQ(Bytes(0x1FFFFC, 4), "00000000");
    Handlers.MnuEditPaste(1);
    EXPECT_EQ(Bytes(0x1FFFFC, 4), "A1B2C3D4");
    // The image length is unchanged: neither Delete nor Paste wrote past its end.
    EXPECT_EQ(vx::RomPage.size(), std::size_t(32) * 256 * 512);
}

TEST_F(TableCommands, CopyAndPasteBetweenCells) {
    // 72 mixed-case digits make one 36-byte glyph; Copy returns them upper-cased, followed by 128
    // zeros, 200 characters in all.
    const QString glyph = QStringLiteral("0123456789abcdefFEDCBA9876543210") + QString(40, '7');
    Store(CellAdr(0x41), glyph);
    Select(0x41);
    Handlers.MnuEditCopy(0);
    EXPECT_EQ(vx::CopyBuf[0].size(), 200);
    EXPECT_EQ(vx::CopyBuf[0], glyph.toUpper() + QString(128, '0'));
    // Copying into buffer 0 enables only the matching Paste entry.
    EXPECT_TRUE(win->MnuEditPaste[0]->isEnabled());
    EXPECT_FALSE(win->MnuEditPaste[1]->isEnabled());
    EXPECT_FALSE(vx::RomEdited) << "Copy changes nothing";
    EXPECT_EQ(vx::GlyphMark[1][0x41][0], vx::MarkNone);

    // The byte right after the target glyph must survive, showing Paste writes one glyph's bytes
    // and no more.
    Store(CellAdr(0x42) + 36, QStringLiteral("EE"));  // the next glyph must stay
    Select(0x42);
    Handlers.MnuEditPaste(0);
    EXPECT_EQ(Bytes(CellAdr(0x42), 36), glyph.toUpper());
    EXPECT_EQ(Bytes(CellAdr(0x42) + 36, 1), "EE");
    EXPECT_EQ(vx::GlyphMark[1][0x42][0], vx::MarkRecent);
    EXPECT_TRUE(vx::RomEdited);
    // The pasted cell shows the pasted glyph: the same pixels as its source, in a green box.
    const QPoint a = vx::CellOrigin(0x41), b = vx::CellOrigin(0x42);
    // Only pixels from two in past each cell origin, where dots are drawn, are compared, so the
    // two cells' different box colours play no part.
    for (int dy = 2; dy < 35; ++dy)
        for (int dx = 2; dx < 19; ++dx) {
            const bool dotA = Px(a.x() + dx, a.y() + dy) == vx::kTableDotBlue;
            const bool dotB = Px(b.x() + dx, b.y() + dy) == vx::kTableDotBlue;
            ASSERT_EQ(dotA, dotB) << dx << "," << dy;
        }
}

TEST_F(TableCommands, PasteOfAnEditorClipboardWritesTheFontTypesBytes) {
    // The buffer holds 128 digits, more than a 36-byte glyph needs; Paste writes only the first 72
    // and the following byte stays zero.
    vx::CopyBuf[2] = QString(128, 'C');  // as the dot editor leaves it
    win->MnuEditPaste[2]->setEnabled(true);
    Select(0x30);
    Handlers.MnuEditPaste(2);
    EXPECT_EQ(Bytes(CellAdr(0x30), 37), QString(72, 'C') + "00");
}

TEST_F(TableCommands, EditorCopyPastedInTheTableWritesWhatChangeWrites) {
    // 12 x 24 LeftToRight: 48 bytes, columns 13..16 of each row stored too.
    vx::GlyphLayout = vx::LeftToRight;
    // Two bytes per row times 24 rows gives 48 bytes, so the addresses here use 48 instead of
    // CellAdr's 36.
    Font(0, 12, 24, 2, 24);
    vx::DrawCodePageTable();
    const std::uint32_t a = 0x1000 + 48 * (0x41 - 0x20), b = 0x1000 + 48 * (0x50 - 0x20);
    Store(a, QStringLiteral("0F0F") + QString(88, '0') + QStringLiteral("A5C3"));  // bits beyond at rows 1 and 24
    Select(0x41);
    // Row 1 starts as 0F0Fh, bits 0000 1111 0000 1111 for columns 1..16. Setting dot 1,1 and
    // reversing columns 1..12 gives 0111 0000 1111 plus the untouched 1111, so 70FFh. Row 24,
    // A5C3h with column 12 set, becomes 5A23h the same way.
    vx::platform::SetModalDriver([](QDialog *d) {
        auto *dlg = static_cast<vx::DlgEdit *>(d);
        dlg->Dot(1, 1) = dlg->Dot(12, 24) = 1;
        dlg->Reverse();
        // The editor copies into buffer 1 before Set, and the later Paste into cell 50h must
        // reproduce exactly the 48 bytes Set wrote, columns beyond the glyph included.
        dlg->MnuEditCopy[1]->trigger();
        dlg->Set();
    });
    Handlers.MnuEditFont();
    const QString written = Bytes(a, 48);
    EXPECT_EQ(written.left(4), QStringLiteral("70FF"));
    EXPECT_EQ(written.right(4), QStringLiteral("5A23")) << "columns 13-16 kept";
    EXPECT_TRUE(win->MnuEditPaste[1]->isEnabled());
    Select(0x50);
    Handlers.MnuEditPaste(1);
    EXPECT_EQ(Bytes(b, 48), written);
}

TEST_F(TableCommands, CutCopiesToClipboardZeroThenDeletes) {
    Store(CellAdr(0x20), QStringLiteral("1234"));
    // No Select call: Cut works on the cell SetUp left selected, puts the glyph in buffer 0, then
    // clears it as Delete would.
    Handlers.MnuEditCut();
    EXPECT_EQ(vx::CopyBuf[0].left(8), "12340000");
    EXPECT_EQ(vx::CopyBuf[0].size(), 200);
    EXPECT_EQ(Bytes(CellAdr(0x20), 36), QString(72, '0'));
    EXPECT_EQ(vx::GlyphMark[1][0x20][0], vx::MarkRecent);
    EXPECT_TRUE(vx::RomEdited);
    EXPECT_TRUE(win->MnuEditPaste[0]->isEnabled());
}

TEST_F(TableCommands, FontTypeChangeDisablesPasteUntilTheNextCopy) {
    // Buffers 0 and 1 are filled while Font A is shown. Switching to Font B must then disable
    // every Paste entry while keeping the buffers' text.
    win->MnuSetFontType[0]->setChecked(true);
    Store(CellAdr(0x20), QStringLiteral("FF"));
    Handlers.MnuEditCopy(0);
    Handlers.MnuEditCopy(1);
    const QString clip = vx::CopyBuf[0];
    Handlers.MnuSetFontType(1);
    EXPECT_EQ(vx::FontType, 1);
    EXPECT_TRUE(win->MnuSetFontType[1]->isChecked());
    EXPECT_FALSE(win->MnuSetFontType[0]->isChecked());
    EXPECT_EQ(Status(), " Font type change: Font-B");
    EXPECT_EQ(vx::TableAdr, (RomAddress{1, 0x10, 0}));
    EXPECT_EQ(win->LblFontSize->text(), "( 9 x 17 )");
    for (QAction *a : win->MnuEditPaste) EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(vx::CopyBuf[0], clip) << "the clipboard text stays";
    Handlers.MnuEditCopy(1);
    EXPECT_FALSE(win->MnuEditPaste[0]->isEnabled());
    EXPECT_TRUE(win->MnuEditPaste[1]->isEnabled());
    // At 9 × 17, Font B stores 27 bytes, so the buffer holds 54 digits plus 128 zeros, 182
    // characters.
    EXPECT_EQ(vx::CopyBuf[1].size(), 2 * 27 + 128);

    // The shown font type again: nothing at all.
    win->StBar->panel1->setText("x");
    Handlers.MnuSetFontType(1);
    EXPECT_EQ(Status(), "x");
    EXPECT_TRUE(win->MnuEditPaste[1]->isEnabled());
}

TEST_F(TableCommands, RedrawOfFontsInTheCodePageView) {
    // Marks are planted in the shown page and font type, in an undrawn cell, and under another
    // font type, another code page and the international table. Only the first two kinds may turn
    // from recent to changed.
    vx::GlyphMark[1][0x20][0] = vx::MarkRecent;
    vx::GlyphMark[1][0x00][0] = vx::MarkRecent;  // an undrawn cell of the page counts too
    vx::GlyphMark[1][0x21][1] = vx::MarkRecent;  // another font type
    vx::GlyphMark[2][0x21][0] = vx::MarkRecent;  // another code page
    vx::IntlGlyphMark[1][2][0] = vx::MarkRecent;

    win->StBar->panel1->setText("x");
    // Answering No leaves the status and marks as they were; exactly one box appears, and its text
    // and title are checked.
    vx::platform::msgBoxScript().answers = {Answer::No};
    Handlers.MnuViewReDraw();
    EXPECT_EQ(Status(), "x");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Redraw the fonts");
    EXPECT_EQ(boxes()[0].title, "Redraw");
    EXPECT_EQ(vx::GlyphMark[1][0x20][0], vx::MarkRecent);

    vx::platform::msgBoxScript().answers = {Answer::Yes};
    Handlers.MnuViewReDraw();
    EXPECT_EQ(Status(), " Redraw fonts");
    EXPECT_EQ(vx::GlyphMark[1][0x20][0], vx::MarkChanged);
    EXPECT_EQ(vx::GlyphMark[1][0x00][0], vx::MarkChanged);
    EXPECT_EQ(vx::GlyphMark[1][0x21][1], vx::MarkRecent);
    EXPECT_EQ(vx::GlyphMark[2][0x21][0], vx::MarkRecent);
    EXPECT_EQ(vx::IntlGlyphMark[1][2][0], vx::MarkRecent);
    // Redrawn: the selected cell green with red dots would show; the box test pixel is green.
    EXPECT_EQ(Px(vx::CellOrigin(0x20).x() + 1, vx::CellOrigin(0x20).y() + 1), vx::kTableBoxSelected);
}

TEST_F(TableCommands, RedrawOfFontsInTheInternationalViewCoversAllSets) {
    // Once the international view is shown, Redraw acts on the shown font type's international
    // marks in every set, even one not on the visible page, and leaves code page marks recent.
    Handlers.MnuSetINChar();
    vx::IntlGlyphMark[1][2][0] = vx::MarkRecent;
    vx::IntlGlyphMark[20][12][0] = vx::MarkRecent;  // a set not on the shown page
    vx::IntlGlyphMark[2][2][1] = vx::MarkRecent;    // another font type
    vx::GlyphMark[1][0x20][0] = vx::MarkRecent;
    Store(0x5200, QStringLiteral("80"));
    vx::platform::msgBoxScript().answers = {Answer::Yes};
    Handlers.MnuViewReDraw();
    EXPECT_EQ(vx::IntlGlyphMark[1][2][0], vx::MarkChanged);
    EXPECT_EQ(vx::IntlGlyphMark[20][12][0], vx::MarkChanged);
    EXPECT_EQ(vx::IntlGlyphMark[2][2][1], vx::MarkRecent);
    EXPECT_EQ(vx::GlyphMark[1][0x20][0], vx::MarkRecent);
    EXPECT_EQ(win->LblCodePage->text(), "International Character");
}

TEST_F(TableCommands, ShowCodePage) {
    win->StBar->panel1->setText("x");
    win->MnuFileReadFont->setEnabled(false);
    Handlers.MnuSetCodePage(1);  // already shown: only Read Font data is enabled
    EXPECT_TRUE(win->MnuFileReadFont->isEnabled());
    EXPECT_EQ(Status(), "x");

    // The page number and both page buttons are set as if the international view were left on page
    // 1. Choosing a code page must reset the page and hide the buttons.
    vx::IntlPage = 1;
    win->CmdNextIN->show();
    win->CmdBackIN->show();
    Handlers.MnuSetCodePage(2);
    EXPECT_EQ(vx::CurCodePage, 2);
    EXPECT_EQ(vx::IntlPage, 0);
    EXPECT_EQ(Status(), " Codepage select: PC437 upper");
    EXPECT_TRUE(win->MnuSetCodePage[2]->isChecked());
    EXPECT_FALSE(win->MnuSetCodePage[1]->isChecked());
    EXPECT_TRUE(win->CmdNextIN->isHidden());
    EXPECT_TRUE(win->CmdBackIN->isHidden());
    EXPECT_EQ(win->LblCodeH[0]->text(), "80h");
    EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is back to the default";
}

TEST_F(TableCommands, InternationalViewAndItsPages) {
    win->StBar->panel1->setText("x");
    // Headings show eight sets per page, so sets 9..12 fall on page 1 and none on page 2. Next
    // therefore shows on page 0 and hides on page 1.
    SetPresence({1, 2, 9, 10, 11, 12});  // sets 1..12: page 1 is the last
    Handlers.MnuSetINChar();
    EXPECT_EQ(vx::CurCodePage, 0);
    EXPECT_EQ(Status(), " International Character select");
    EXPECT_TRUE(win->MnuSetINChar->isChecked());
    EXPECT_FALSE(win->MnuSetCodePage[1]->isChecked());
    EXPECT_FALSE(win->CmdNextIN->isHidden());
    EXPECT_TRUE(win->CmdBackIN->isHidden());
    EXPECT_FALSE(win->MnuFileReadFont->isEnabled());

    Handlers.CmdNextIN();
    EXPECT_EQ(vx::IntlPage, 1);
    EXPECT_TRUE(win->CmdNextIN->isHidden()) << "no sets 17..20";
    EXPECT_FALSE(win->CmdBackIN->isHidden());
    EXPECT_EQ(win->LblCodeH[0]->text(), "Set9");
    EXPECT_EQ(win->LblCodeH[5]->text(), "Set14") << "heads of sets without glyphs stay";
    // Each set fills one row of 16 cells, 12 of them slots. On page 1, rows 0..3 (sets 9..12) draw
    // the columns below 12, and rows 4..7 draw nothing.
    for (int c = 0; c < 64; ++c) EXPECT_EQ(Drawn(c), c % 16 < 12) << c;
    for (int c = 64; c < 128; ++c) EXPECT_FALSE(Drawn(c)) << c;
    EXPECT_EQ(vx::GlyphAdr, (RomAddress{0, 0x80, 0}));

    Handlers.CmdBackIN();
    EXPECT_EQ(vx::IntlPage, 0);
    EXPECT_TRUE(win->CmdBackIN->isHidden());
    EXPECT_FALSE(win->CmdNextIN->isHidden());
    Handlers.CmdBackIN();  // never below page 0
    EXPECT_EQ(vx::IntlPage, 0);

    // The command again while the view is shown: nothing redrawn, no status.
    win->StBar->panel1->setText("y");
    Handlers.MnuSetINChar();
    EXPECT_EQ(Status(), "y");
}

TEST_F(TableCommands, NextButtonFollowsThePresentSets) {
    // After SetUp only sets 1 and 2 are present, both on page 0, so no Next button is offered.
    Handlers.MnuSetINChar();  // sets 1 and 2 only
    EXPECT_TRUE(win->CmdNextIN->isHidden());

    Handlers.MnuSetCodePage(1);
    SetPresence({1, 9, 17});
    Handlers.MnuSetINChar();
    Handlers.CmdNextIN();
    EXPECT_FALSE(win->CmdNextIN->isHidden()) << "set 17 lies on page 2";
    Handlers.CmdNextIN();
    EXPECT_EQ(vx::IntlPage, 2);
    EXPECT_TRUE(win->CmdNextIN->isHidden());
    Handlers.CmdNextIN();
    EXPECT_EQ(vx::IntlPage, 2) << "never past page 2";
}

TEST_F(TableCommands, InternationalViewCommandWithoutATable) {
    // With no table drawn, the command must leave both the status text and its menu check alone.
    vx::CurCodePage = 0;  // a set without code pages: nothing shown yet
    win->StBar->panel1->setText("x");
    Handlers.MnuSetINChar();
    EXPECT_EQ(Status(), "x");
    EXPECT_FALSE(win->MnuSetINChar->isChecked());
}

TEST_F(TableCommands, NothingSelectedInTheInternationalViewMeansNothingHappens) {
    Handlers.MnuSetINChar();
    // Font B has no international glyphs, so the redraw leaves SelCell at 127, which stands for no
    // selection, and each edit command must return early.
    vx::FontType = 1;  // Font B has no international glyphs
    vx::DrawIntlCharTable();
    ASSERT_EQ(vx::SelCell, 127);
    // Snapshots of the image, the marks and buffer 0, together with the dialog counter, let the
    // case prove that none of the five commands changed anything or opened a dialog.
    const QByteArray before(vx::RomPage.data(), int(vx::RomPage.size()));
    const auto marks = vx::IntlGlyphMark;
    vx::CopyBuf[0] = QString(200, 'F');
    int dialogs = 0;
    vx::platform::SetModalDriver([&](QDialog *) { ++dialogs; });
    Handlers.MnuEditFont();
    Handlers.MnuEditSpace();
    Handlers.MnuEditCut();
    Handlers.MnuEditCopy(1);
    Handlers.MnuEditPaste(0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(QByteArray(vx::RomPage.data(), int(vx::RomPage.size())), before);
    EXPECT_EQ(vx::IntlGlyphMark, marks);
    EXPECT_EQ(vx::CopyBuf[0], QString(200, 'F'));
    EXPECT_TRUE(vx::CopyBuf[1].isEmpty());
    EXPECT_FALSE(vx::RomEdited);
}

TEST_F(TableCommands, EditFontChangeMarksAndRedrawsTheCell) {
    // In the upper half, cell 0 is code 80h, so cell 21h is A1h and its glyph sits at 2000h + 36 ×
    // 21h, with no 20h offset.
    vx::CurCodePage = 2;  // upper half
    vx::DrawCodePageTable();
    Select(0x21);
    QString seenParam;
    vx::platform::SetModalDriver([&](QDialog *d) {
        auto *dlg = qobject_cast<vx::DlgEdit *>(d);
        ASSERT_NE(dlg, nullptr);
        seenParam = vx::DlgParam;
        EXPECT_EQ(Status(), " Edit font : A1h");
        dlg->Dot(1, 1) = 1;  // the top-left dot
        dlg->Set();
    });
    Handlers.MnuEditFont();
    EXPECT_EQ(seenParam, "PC437 upper  A1h");
    EXPECT_EQ(Status(), " ");
    const std::uint32_t adr = 0x2000 + 36 * 0x21;
    // Dot 1,1 is the top bit of the first byte, so the first two bytes read 80h and 00h.
    EXPECT_EQ(Bytes(adr, 2), "8000");
    EXPECT_EQ(vx::GlyphMark[2][0x21][0], vx::MarkRecent);
    EXPECT_TRUE(vx::RomEdited);
    ExpectCell(0x21, vx::kTableBoxSelected, vx::kTableDotBlue, {{3, 2}});
}

TEST_F(TableCommands, EditFontCancelLeavesEverything) {
    // The Cancel button is pressed with a real click, and neither the mark nor the edited flag may
    // change afterwards.
    Select(0x2A);
    vx::platform::SetModalDriver([&](QDialog *d) {
        EXPECT_EQ(Status(), " Edit font : 2Ah");
        EXPECT_EQ(vx::DlgParam, "PC437  2Ah");
        QTest::mouseClick(qobject_cast<vx::DlgEdit *>(d)->CmdCancel, Qt::LeftButton);
    });
    Handlers.MnuEditFont();
    EXPECT_EQ(vx::GlyphMark[1][0x2A][0], vx::MarkNone);
    EXPECT_FALSE(vx::RomEdited);
}

TEST_F(TableCommands, EditFontInTheInternationalViewNamesTheSlotCode) {
    Handlers.MnuSetINChar();
    const QPoint o = vx::CellOrigin(17);  // set 2, slot 2 (24h)
    Handlers.PicFontMouseDown(1, o.x() + 1, o.y() + 1);
    ASSERT_EQ(vx::SelCell, 17);
    vx::platform::SetModalDriver([&](QDialog *d) {
        EXPECT_EQ(vx::DlgParam, "International Character  24h");
        // Set with no dot changed still marks the glyph recent, in the international marks for set
        // 2 slot 2 and not in the code page mark of cell 17.
        static_cast<vx::DlgEdit *>(d)->Set();
    });
    Handlers.MnuEditFont();
    EXPECT_EQ(vx::IntlGlyphMark[2][2][0], vx::MarkRecent);
    EXPECT_EQ(vx::GlyphMark[1][17][0], vx::MarkNone);
}

TEST_F(TableCommands, EditCodeTexts) {
    // With the second flag clear, the third flag picks the lower half, giving the code itself, or
    // the upper half, adding 80h (21h becomes A1h). With the second flag set, a cell is row × 16 +
    // column, columns 0..11 give 23h..7Eh, and column 15 gives an empty text.
    EXPECT_EQ(vx::EditCodeText(0x41, false, true), "41h");
    EXPECT_EQ(vx::EditCodeText(0x0A, false, true), "0Ah");
    EXPECT_EQ(vx::EditCodeText(0x21, false, false), "A1h");
    EXPECT_EQ(vx::EditCodeText(0x7F, false, false), "FFh");
    EXPECT_EQ(vx::EditCodeText(16 * 3 + 0, true, true), "23h");
    EXPECT_EQ(vx::EditCodeText(16 * 3 + 11, true, true), "7Eh");
    EXPECT_EQ(vx::EditCodeText(127, true, true), "");
}

}  // namespace
