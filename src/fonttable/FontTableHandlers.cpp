// The main window's glyph table commands: what the table shows (code page,
// international pages, font type), selection by mouse, Edit Font, Delete,
// Cut, Copy, Paste and Redraw of Fonts.
#include "fonttable/FontTableHandlers.h"

#include "core/Common.h"
#include "core/Glyph.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "fonttable/DlgEdit.h"
#include "fonttable/TableCommands.h"
#include "fonttable/ViewFont.h"
#include "platform/Platform.h"

namespace vx {

namespace {

int markOf(int cell) {
    const Byte *m = CellMark(cell);
    return m ? int(*m) : int(MarkNone);
}

int glyphBytes() { return BytesPerGlyph[FontType & 3]; }

// Edits the selected glyph: the digits over it, its cell marked as
// recently edited.
void editSelected(QStringView digits) { EditImage(GlyphAdr, digits, {CellMark(SelCell)}, MarkRecent); }

// Redraws the selected cell, just edited, from hex.
void redrawEdited(const QString &hex) { DrawFontCell(SelCell, MarkRecent, hex); }

void drawWithHourglass() {
    SetHourglass(true);
    DrawShownTable();
    SetHourglass(false);
}

void ShowCodePage(int k) {
    Main *m = MainWin();
    m->MnuFileReadFont->setEnabled(true);
    if (k < 1 || k > kMaxCodePages || k == CurCodePage) return;
    for (int n = 1; n <= kMaxCodePages; ++n) m->MnuSetCodePage[n]->setChecked(false);
    m->MnuSetINChar->setChecked(false);
    IntlPage = 0;
    m->CmdNextIN->hide();
    m->CmdBackIN->hide();
    m->MnuSetCodePage[k]->setChecked(true);
    CurCodePage = Byte(k);
    ShowStatus(QStringLiteral("Codepage select: ") + CodePages[k].mid(4));
    drawWithHourglass();
}

void ShowIntlView() {
    Main *m = MainWin();
    // Read Font data fills a code page; the international view has none.
    m->MnuFileReadFont->setEnabled(false);
    if (CurCodePage == 0) return;
    for (int n = 9; n <= 16; ++n)
        if (IntlSetPresent(n)) {
            m->CmdNextIN->show();
            break;
        }
    IntlPage = 0;
    for (int n = 1; n <= kMaxCodePages; ++n) m->MnuSetCodePage[n]->setChecked(false);
    m->MnuSetINChar->setChecked(true);
    CurCodePage = 0;
    ShowStatus(QStringLiteral("International Character select"));
    drawWithHourglass();
}

void NextIntlPage() {
    Main *m = MainWin();
    if (!IntlView() || IntlPage >= 2) return;
    ++IntlPage;
    if (IntlPage == 2) m->CmdNextIN->hide();
    if (IntlPage == 1 && !IntlSetPresent(17) && !IntlSetPresent(18) && !IntlSetPresent(19) && !IntlSetPresent(20))
        m->CmdNextIN->hide();
    m->CmdBackIN->show();
    drawWithHourglass();
}

void BackIntlPage() {
    Main *m = MainWin();
    if (!IntlView() || IntlPage == 0) return;
    --IntlPage;
    if (IntlPage == 0) m->CmdBackIN->hide();
    m->CmdNextIN->show();
    drawWithHourglass();
}

void ShowFontType(int k) {
    Main *m = MainWin();
    if (k < 0 || k > 3 || k == FontType) return;
    for (QAction *a : m->MnuSetFontType) a->setChecked(false);
    m->MnuSetFontType[k]->setChecked(true);
    FontType = Byte(k);
    ShowStatus(QStringLiteral("Font type change: Font-") + QChar('A' + k));
    SetHourglass(true);
    DrawShownTable();
    // The clipboards hold glyphs of the old size.
    for (QAction *a : m->MnuEditPaste) a->setEnabled(false);
    SetHourglass(false);
}

void SelectCell(int button, int x, int y) {
    if (button != 1) return;
    CellHit = false;
    const int cell = CellAt(x, y);
    if (cell < 0) return;
    const PictureBox *pic = MainWin()->PicFont;
    if (pic->point(x, y) == pic->backColor().rgb()) return;  // a gap or an undrawn cell
    RomAddress adr;
    if (!TableCellDrawn(cell) || !CellGlyphAddress(cell, adr)) return;
    CellHit = true;
    if (cell == SelCell) return;

    const int old = SelCell;
    const bool oldShown = HasSelection();
    const QString oldText = ReadGlyphHex(GlyphAdr, glyphBytes());
    SelCell = Byte(cell);
    if (oldShown) DrawFontCell(old, markOf(old), oldText);
    GlyphAdr = adr;
    DrawFontCell(cell, markOf(cell), ReadGlyphHex(GlyphAdr, glyphBytes()));
}

void EditFont() {
    if (!HasSelection()) return;
    Main *m = MainWin();
    const QString code = EditCodeText(SelCell, IntlView(), ShownRows == TableRows::LowerCodes);
    ShowStatus(QStringLiteral("Edit font : ") + code);
    DlgParam = ShownCodePage + QStringLiteral("  ") + code;
    DlgFlag = true;
    {
        DlgEdit dlg(m);
        platform::ShowModal(&dlg);
    }
    ShowStatus(QString());
    const QString text = ReadGlyphHex(GlyphAdr, 64);
    if (DlgFlag) return;
    redrawEdited(text);
}

void DeleteGlyph() {
    if (!HasSelection()) return;
    editSelected(QString(2 * glyphBytes(), '0'));
    redrawEdited(QString(128, '0'));
}

void CopyGlyph(int i) {
    if (i < 0 || i > 2 || !HasSelection()) return;
    CopyBuf[i] = CopyGlyphText(GlyphAdr, glyphBytes());
    MainWin()->MnuEditPaste[i]->setEnabled(true);
}

void PasteGlyph(int i) {
    if (i < 0 || i > 2 || CopyBuf[i].isEmpty() || !HasSelection()) return;
    // A byte whose two characters the clipboard lacks (or that are not
    // hexadecimal) stays as it is.
    editSelected(QStringView(CopyBuf[i]).left(2 * glyphBytes()));
    // Redrawn from the image, so the cell shows exactly what was written.
    redrawEdited(ReadGlyphHex(GlyphAdr, glyphBytes()));
}

void RedrawFonts() {
    if (platform::MsgBox(QStringLiteral("Redraw the fonts"), platform::Buttons::YesNo, platform::Icon::Information,
                         QStringLiteral("Redraw")) != platform::Answer::Yes)
        return;
    ShowStatus(QStringLiteral("Redraw fonts"));
    PromoteRecentMarks();
    DrawShownTable();
}

}  // namespace

// Installs the main window's handlers for the commands of this subsystem.
void RegisterFontTableHandlers() {
    Handlers.MnuSetCodePage = ShowCodePage;
    Handlers.MnuSetINChar = ShowIntlView;
    Handlers.CmdNextIN = NextIntlPage;
    Handlers.CmdBackIN = BackIntlPage;
    Handlers.MnuSetFontType = ShowFontType;
    Handlers.PicFontMouseDown = SelectCell;
    Handlers.PicFontDblClick = [] {
        if (CellHit) EditFont();
    };
    Handlers.MnuEditFont = EditFont;
    Handlers.MnuEditSpace = DeleteGlyph;
    Handlers.MnuEditCut = [] {
        CopyGlyph(0);
        DeleteGlyph();
    };
    Handlers.MnuEditCopy = CopyGlyph;
    Handlers.MnuEditPaste = PasteGlyph;
    Handlers.MnuViewReDraw = RedrawFonts;
    Handlers.DrawCodePageTable = DrawCodePageTable;
    Handlers.DrawShownTable = DrawShownTable;
}

}  // namespace vx
