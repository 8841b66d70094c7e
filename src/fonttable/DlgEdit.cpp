/*
 * Implements the dot editor dialog. The constructor builds the menus, applies the Japanese
 * captions, then places the controls, and load() reads the glyph at GlyphAdr into the matrix Dot
 * and draws it. Mouse events on the grid set or clear single dots, while the menu and button
 * commands run DotEdit functions on Dot through apply() and redraw. Set() encodes Dot and writes
 * it with EditImage and clears DlgFlag, which load() raised. The copy buffers are the CopyBuf
 * slots, which are not members of the dialog, and copying also enables the main window's paste
 * items.
 */
#include "fonttable/DlgEdit.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/Glyph.h"
#include "core/InfoLabels.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "fonttable/TableCommands.h"

namespace vx {

namespace {
// Without a main window the dialog behaves as not extended.
bool extendedMode() {
    Main *m = MainWin();
    return m && m->ExtendedMode();
}
}  // namespace

DlgEdit::DlgEdit(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Edit the Font"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    buildMenus();
    // The Japanese captions come before the controls are placed: the menu
    // bar is taller with them.
    if (LangJpn) applyJapaneseCaptions();
    buildControls();
    load();
}

void DlgEdit::buildMenus() {
    MenuBar = new QMenuBar(this);
    // Adds a captioned action with an optional shortcut, wired to a member slot. It returns the
    // action so the caller can keep it for captions and visibility.
    auto item = [this](QMenu *menu, const char *caption, void (DlgEdit::*fn)(), const QKeySequence &key = {}) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    MnuSet = MenuBar->addMenu(QStringLiteral("&Set"));
    MnuSetRedraw = item(MnuSet, "&Redraw", &DlgEdit::Redraw);
    SepaS1 = MnuSet->addSeparator();
    MnuSetCancel = MnuSet->addAction(QStringLiteral("&Cancel"));
    connect(MnuSetCancel, &QAction::triggered, this, &QDialog::reject);
    SepaS2 = MnuSet->addSeparator();
    MnuSetChange = item(MnuSet, "Chang&e", &DlgEdit::Set);

    MnuEdit = MenuBar->addMenu(QStringLiteral("&Edit"));
    MnuEditOrigin = item(MnuEdit, "&Origin", &DlgEdit::Origin, QKeySequence(QStringLiteral("Ctrl+U")));
    SepaE1 = MnuEdit->addSeparator();
    MnuEditSpace = item(MnuEdit, "&Delete", &DlgEdit::Delete, QKeySequence(QStringLiteral("Ctrl+D")));
    MnuEditCut = item(MnuEdit, "Cu&t", &DlgEdit::Cut, QKeySequence(QStringLiteral("Ctrl+X")));
    // Slot 0 is the plain copy and paste with the usual shortcuts. load() hides slots 1 and 2
    // unless extended mode is on.
    const char *copyCap[3] = {"&Copy", "Copy&2", "Copy3"};
    const char *pasteCap[3] = {"&Paste", "Paste2", "Paste3"};
    for (int i = 0; i < 3; ++i) {
        MnuEditCopy[i] = MnuEdit->addAction(QString::fromLatin1(copyCap[i]));
        // The slot index is captured by value, so each action reaches its own buffer.
        connect(MnuEditCopy[i], &QAction::triggered, this, [this, i] { Copy(i); });
    }
    for (int i = 0; i < 3; ++i) {
        MnuEditPaste[i] = MnuEdit->addAction(QString::fromLatin1(pasteCap[i]));
        connect(MnuEditPaste[i], &QAction::triggered, this, [this, i] { Paste(i); });
    }
    MnuEditCopy[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    MnuEditPaste[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));

    MnuTool = MenuBar->addMenu(QStringLiteral("&Tool"));
    MnuToolReverse = item(MnuTool, "&Reverse", &DlgEdit::Reverse);
    SepaT1 = MnuTool->addSeparator();
    MnuToolInvert = item(MnuTool, "&Invert", &DlgEdit::Invert);
    MnuToolHTurn = item(MnuTool, "&Horizintal turn", &DlgEdit::HTurn);
    MnuToolVTurn = item(MnuTool, "&Versical turn", &DlgEdit::VTurn);
}

void DlgEdit::buildControls() {
    // Every control is offset by the menu bar's height, which depends on its captions.
    const int top = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, 372, top);

    auto label = [this](const QString &text, int x, int y, int w, int h, Qt::Alignment a = Qt::AlignLeft) {
        auto *l = new PlainLabel(text, this);
        l->setGeometry(x, y, w, h);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    // Each picture box gets a surface of its own size, cleared to its back colour, with a fixed
    // size that matches the surface.
    auto picture = [this](int x, int y, int w, int h, const QColor &back) {
        auto *p = new PictureBox(this);
        p->setBackColor(back);
        p->setGeometry(x, y, w, h);
        p->setFixedSize(w, h);
        p->setSurfaceSize(QSize(w, h));
        p->clear();
        return p;
    };
    auto button = [this](const QString &text, int x, int y, int w, int h, void (DlgEdit::*fn)()) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(x, y, w, h);
        // With auto-default off, focus does not make a button the default; only CmdSet is made
        // default below.
        b->setAutoDefault(false);
        if (fn) connect(b, &QPushButton::clicked, this, fn);
        return b;
    };

    PicOrg = picture(8, top + 8, kPreviewWidth, kPreviewHeight, kDotWhite);
    LblLabel = label(QStringLiteral(">"), 36, top + 20, 12, 17, Qt::AlignHCenter);
    PicFont2 = picture(50, top + 8, kPreviewWidth, kPreviewHeight, kDotWhite);
    LblFontType = label(QStringLiteral("FontA"), 8, top + 60, 90, 17);
    LblSize = label(QStringLiteral("(xx x yy)"), 8, top + 80, 90, 17);
    LblSizeByte = label(QStringLiteral("(x x y)bytes"), 8, top + 100, 90, 17);
    CmdCancel = button(QStringLiteral("Cancel"), 8, top + 290, 88, 27, nullptr);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    CmdSet = button(QStringLiteral("Change"), 8, top + 328, 88, 27, &DlgEdit::Set);
    CmdSet->setAutoDefault(true);
    CmdSet->setDefault(true);
    SetDialogKeys(this, CmdCancel, CmdSet);

    LblFontName = label(QStringLiteral("Font"), 104, top + 6, 260, 17);
    // The grid is 169 x 329 pixels: 16 x 32 cells of 10 pixels, plus the line that closes the last
    // cell.
    PicFont = picture(104, top + 28, kGridWidth, kGridHeight, kDotWhite);
    // Tracking on: moves without a button reach the grid, which is what
    // clears SkipLeft after the double click that opened the dialog.
    PicFont->setMouseTracking(true);
    PicFont->setCursor(Qt::CrossCursor);
    // A press passes the single button (1 left, 2 right). A move passes the held buttons as an
    // int, so left and right together give 3, which PicFontMouse does not edit with.
    connect(PicFont, &PictureBox::mouseDown, this,
            [this](Qt::MouseButton b, int x, int y) { PicFontMouse(int(b), x, y); });
    connect(PicFont, &PictureBox::mouseMove, this,
            [this](Qt::MouseButtons b, int x, int y) { PicFontMouse(int(b.toInt()), x, y); });

    LblHalfDot = label(QStringLiteral("Half Dot"), 284, top + 28, 80, 17);
    QPalette hp = LblHalfDot->palette();
    hp.setColor(QPalette::WindowText, kMarkBlue);
    LblHalfDot->setPalette(hp);
    CmUp = button(QStringLiteral("U"), 310, top + 130, 26, 26, &DlgEdit::ShiftUp);
    CmdLeft = button(QStringLiteral("L"), 284, top + 158, 26, 26, &DlgEdit::ShiftLeft);
    CmdRight = button(QStringLiteral("R"), 336, top + 158, 26, 26, &DlgEdit::ShiftRight);
    CmdDown = button(QStringLiteral("D"), 310, top + 186, 26, 26, &DlgEdit::ShiftDown);
    LblDitXT = label(QStringLiteral("X="), 284, top + 312, 24, 17);
    LblDotX = label(QStringLiteral(" 0"), 308, top + 312, 40, 17);
    LblDotYT = label(QStringLiteral("Y="), 284, top + 332, 24, 17);
    LblDotY = label(QStringLiteral(" 0"), 308, top + 332, 40, 17);

    // The height fits the grid under the menu bar: top + 28 + 329 + 8 pixels of margin.
    setFixedSize(372, top + 28 + kGridHeight + 8);
}

void DlgEdit::applyJapaneseCaptions() {
    SetCaptions({
        {MnuSet->menuAction(), "設定(&S)"}, {MnuEdit->menuAction(), "編集(&E)"},
        {MnuTool->menuAction(), "ツール(&T)"}, {MnuSetRedraw, "再表示(&R)"},
        {MnuSetCancel, "キャンセル(&C)"}, {MnuSetChange, "変更(&E)"},
        {MnuToolReverse, "反転(&R)"}, {MnuToolInvert, "１８０度回転(&I)"},
        {MnuToolHTurn, "水平回転(&H)"}, {MnuToolVTurn, "垂直回転(&V)"},
        {MnuEditOrigin, "元に戻す(&O)"}, {MnuEditSpace, "消去(&D)"}, {MnuEditCut, "カット(&T)"},
        {MnuEditCopy[0], "コピー(&C)"}, {MnuEditCopy[1], "コピー２(&2)"}, {MnuEditCopy[2], "コピー３(&3)"},
        {MnuEditPaste[0], "貼り付け(&P)"}, {MnuEditPaste[1], "貼り付け２"}, {MnuEditPaste[2], "貼り付け３"},
    });
}

void DlgEdit::load() {
    // DlgParam carries the title text set by the caller.
    LblFontName->setText(DlgParam);
    const bool extended = extendedMode();
    if (!extended) LblSizeByte->hide();
    // Without the half-dot rule there are no blue marks for Redraw to wipe, so it is hidden with
    // its separator.
    if (!HalfDot) {
        LblHalfDot->hide();
        MnuSetRedraw->setVisible(false);
        SepaS1->setVisible(false);
    }
    // DlgFlag is raised here and lowered only by Set, so the caller sees true after Cancel or
    // closing.
    DlgFlag = true;

    Geom = EditGeomOf(FontType);
    // The glyph's bytes; past the end of the image "0" digits stand in.
    OrgData = ReadGlyphHex(GlyphAdr, Geom.bytes());

    if (!extended) {
        for (int i = 1; i < 3; ++i) {
            MnuEditCopy[i]->setVisible(false);
            MnuEditPaste[i]->setVisible(false);
        }
    }
    // A paste slot whose buffer is empty starts disabled; Copy enables it.
    for (int i = 0; i < 3; ++i)
        if (CopyBuf[i].isEmpty()) MnuEditPaste[i]->setEnabled(false);

    DecodeDots(OrgData);
    PicOrg->clear();
    // Narrow or short glyphs are drawn at double scale. For example, an 8 x 16 glyph gets MagX 2
    // and MagY 2, so each dot is a 20 x 20 cell.
    MagX = MagOfWidth(Geom.w);
    MagY = MagOfHeight(Geom.h);
    // The original preview is drawn only here and is not redrawn by edits, so it keeps showing the
    // glyph as loaded.
    DrawPreview(PicOrg->surface(), Dot, Geom.w, Geom.h, MagX, MagY);
    PicOrg->update();
    DrawDots();

    LblFontType->setText(FontTypeCaption(FontType));
    LblSize->setText(QStringLiteral("(%1 x %2)").arg(Geom.w).arg(Geom.h));
    LblSizeByte->setText(QStringLiteral("(%1x%2)bytes").arg(Geom.xb).arg(Geom.yb));

    // Column 20, row 40 and button 255 lie beyond any real cell or button value, so the first
    // event is never taken for a repeat.
    LastX = 20;
    LastY = 40;
    LastButton = 255;
    // Left-button events are dropped until some other event arrives (see PicFontMouse).
    SkipLeft = true;
}

void DlgEdit::DecodeDots(const QString &hex) { vx::DecodeDots(Dot, hex, Geom); }

void DlgEdit::DrawDots() {
    DrawGrid(PicFont->surface(), Dot, Geom.w, Geom.h, MagX, MagY);
    DrawPreview(PicFont2->surface(), Dot, Geom.w, Geom.h, MagX, MagY);
    PicFont->update();
    PicFont2->update();
}

// DrawDots first wipes the old marks. Then each refused cell is painted blue, and the result says
// whether any cell was refused.
bool DlgEdit::CheckHalfDot() {
    DrawDots();
    const std::vector<QPoint> marks = HalfDotMarks(Dot, Geom.w, Geom.h);
    for (const QPoint &p : marks) FillCell(PicFont->surface(), p.x(), p.y(), MagX, MagY, kMarkBlue);
    PicFont->update();
    return !marks.empty();
}

void DlgEdit::PicFontMouse(int buttons, int x, int y) {
    // A left event while SkipLeft is set is dropped and leaves the flag set. Any other event
    // clears it, even a move with no button held.
    if (buttons == 1 && SkipLeft) return;
    SkipLeft = false;
    if (x < 0 || y < 0) return;
    // Cells are 10*Mag pixels wide. For example, with MagX 2, x = 45 gives column 2 (0-based),
    // which is stored as Dot(3, row+1).
    const int column = x / (10 * MagX), row = y / (10 * MagY);
    if (column >= Geom.w || row >= Geom.h) return;
    // Dragging within one cell with the same buttons does nothing more.
    if (column == LastX && row == LastY && buttons == LastButton) return;
    LblDotX->setText(QStringLiteral(" %1").arg(column + 1));
    LblDotY->setText(QStringLiteral(" %1").arg(row + 1));
    // The position is shown for every event. Only left alone (set) or right alone (clear) edits;
    // 0, 3, 4 and other sums stop here.
    if (buttons != 1 && buttons != 2) return;
    const bool on = buttons == 1;
    QImage &pre = PicFont2->surface();
    // This matches DrawPreview's pixel at (mag*x, mag*y) for the 1-based cell.
    const int px = MagX * (column + 1), py = MagY * (row + 1);
    if (pre.valid(px, py)) pre.setPixel(px, py, (on ? kMarkBlue : kDotWhite).rgb());
    LastX = column;
    LastY = row;
    LastButton = buttons;
    Dot(column + 1, row + 1) = on ? 1 : 0;
    FillCell(PicFont->surface(), column + 1, row + 1, MagX, MagY, on ? kDotRed : kDotWhite);
    PicFont->update();
    PicFont2->update();
}

void DlgEdit::Set() {
    // With the half-dot rule on, any refused cell leaves the dialog open with the marks showing
    // and writes nothing.
    if (HalfDot && CheckHalfDot()) return;
    // Bounded by the end of the image: nothing past bank 31 is written. The
    // glyph's cell of the table is marked as recently edited.
    EditImage(GlyphAdr, EncodeDots(Dot, Geom), {CellMark(SelCell)}, MarkRecent);
    // DlgFlag is lowered before accept so the caller can tell that the glyph was written.
    DlgFlag = false;
    accept();
}

void DlgEdit::Redraw() { DrawDots(); }

void DlgEdit::Origin() {
    DecodeDots(OrgData);
    DrawDots();
}

void DlgEdit::Delete() {
    DeleteDots(Dot);
    DrawDots();
}

void DlgEdit::Cut() {
    // Cut fills slot 0 and then clears the whole matrix, including the bits beyond the glyph.
    Copy(0);
    Delete();
}

void DlgEdit::Copy(int i) {
    if (i < 0 || i > 2) return;
    // The buffer holds the encoded glyph padded to 128 digits.
    CopyBuf[i] = CopyDots(Dot, Geom);
    MnuEditPaste[i]->setEnabled(true);
    // The main window's matching paste item is enabled too, since the buffer is not the dialog's
    // own.
    if (Main *m = MainWin()) m->MnuEditPaste[i]->setEnabled(true);
}

void DlgEdit::Paste(int i) {
    if (i < 0 || i > 2) return;
    // The buffer is read under the current geometry: only its first 2*N digits are used, whatever
    // glyph it was copied from.
    DecodeDots(CopyBuf[i]);
    DrawDots();
}

void DlgEdit::apply(void (*command)(DotMatrix &, int, int)) {
    // The commands bound Geom.w and Geom.h to the matrix themselves.
    command(Dot, Geom.w, Geom.h);
    DrawDots();
}

void DlgEdit::Reverse() { apply(ReverseDots); }
void DlgEdit::Invert() { apply(InvertDots); }
void DlgEdit::HTurn() { apply(HTurnDots); }
void DlgEdit::VTurn() { apply(VTurnDots); }
void DlgEdit::ShiftUp() { apply(vx::ShiftUp); }
void DlgEdit::ShiftDown() { apply(vx::ShiftDown); }
void DlgEdit::ShiftLeft() { apply(vx::ShiftLeft); }
void DlgEdit::ShiftRight() { apply(vx::ShiftRight); }

}  // namespace vx
