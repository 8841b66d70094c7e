// The Kanji editor's direct editing: painting dots with the mouse, the rolls,
// the paste mode and the glyph commands of the Large and Small submenus.
// These change only the grids; Set stores them.
#include "kanji/CGDraw.h"
#include "model/CGEdit.h"
#include "kanji/DlgKanji.h"

#include <cstdlib>

namespace vx {

namespace {
// d x i / steps rounded to the nearest whole number (steps > 0).
int RoundedShare(int d, int i, int steps) {
    const int a = std::abs(d) * i;
    const int r = (2 * a + steps) / (2 * steps);
    return d < 0 ? -r : r;
}
}  // namespace

void DlgKanji::PicCGMouse(int b, int x, int y) { paintMouse(24, b, x, y); }
void DlgKanji::PicCGSMouse(int b, int x, int y) { paintMouse(16, b, x, y); }
void DlgKanji::PicCGRelease() { endDrag(24); }
void DlgKanji::PicCGSRelease() { endDrag(16); }

void DlgKanji::paintDot(int n, int dx, int dy, bool on) {
    CGGrid &g = n == 24 ? CG24 : CG16;
    PictureBox *pic = n == 24 ? PicCG : PicCGS;
    PictureBox *preview = n == 24 ? PicCG2 : PicCGS2;
    g[std::size_t(dx)][std::size_t(dy)] = on ? 1 : 0;
    const QRgb text = CGPreviewInk(preview);
    const QRgb white = qRgb(255, 255, 255);
    QImage &pre = preview->surface();
    if (pre.valid(dx + 2, dy + 2)) pre.setPixel(dx + 2, dy + 2, on ? text : white);
    // Only this dot is drawn: blue, or white to clear it.
    DrawCGDot(pic->surface(), dx, dy, on ? qRgb(0, 0, 255) : white);
    pic->update(QRect(10 * dx + 2, 10 * dy + 2, 9, 9));
    preview->update();
}

void DlgKanji::paintMouse(int n, int b, int x, int y) {
    const bool large = n == 24;
    if (large) {
        if (b == 1 && SkipLeft24) return;
        SkipLeft24 = false;
    }
    int &lastButton = large ? LastButton24 : LastButton16;
    int &lastX = large ? LastX24 : LastX16;
    int &lastY = large ? LastY24 : LastY16;
    Drag &drag = large ? drag24_ : drag16_;
    // Pixels 2..11 are dot 0, 12..21 dot 1, ...; the division truncates
    // toward zero, so pixels 1 down to -7 are dot 0 as well.
    const int dx = (x - 2) / 10, dy = (y - 2) / 10;
    if (dx < 0 || dy < 0 || dx > n - 1 || dy > n - 1) {
        drag = {};  // the pointer left the grid: coming back starts a new line
        return;
    }
    if (b == lastButton && x == lastX && y == lastY) return;
    (large ? LblCGPosition : LblCGSPosition)->setText(QStringLiteral("( %1 , %2 )").arg(dx + 1).arg(dy + 1));
    if (b != 1 && b != 2) {
        drag = {};
        return;
    }
    lastButton = b;
    lastX = x;
    lastY = y;
    const bool on = b == 1;
    // The mouse reports a fast drag as a few far-apart moves: paint the dots
    // on the way from the last painted dot of the same drag as well.
    if (drag.button == b && drag.x >= 0) {
        const int steps = std::max(std::abs(dx - drag.x), std::abs(dy - drag.y));
        for (int i = 1; i < steps; ++i) {
            paintDot(n, drag.x + RoundedShare(dx - drag.x, i, steps), drag.y + RoundedShare(dy - drag.y, i, steps), on);
        }
    }
    paintDot(n, dx, dy, on);
    drag = {dx, dy, b};
}

void DlgKanji::UpDwCGUDChange(bool up) { GlyphCommand(24, up ? CGRollUp : CGRollDown); }
void DlgKanji::UpDwCGLRChange(bool up) { GlyphCommand(24, up ? CGRollRight : CGRollLeft); }
void DlgKanji::UpDwCGSUDChange(bool up) { GlyphCommand(16, up ? CGRollUp : CGRollDown); }
void DlgKanji::UpDwCGSLRChange(bool up) { GlyphCommand(16, up ? CGRollRight : CGRollLeft); }

void DlgKanji::MnuEditPasteModeClick(int i) {
    if (i < 0 || i > 2) return;
    MnuEditPasteMode[std::size_t(PasteMode)]->setChecked(false);
    PasteMode = i;
    MnuEditPasteMode[std::size_t(i)]->setChecked(true);
}

void DlgKanji::GlyphCommand(int n, void (*command)(CGGrid &, int)) {
    command(n == 24 ? CG24 : CG16, n);
    if (n == 24) DrawCG24();
    else DrawCG16();
}

void DlgKanji::GlyphDelete(int n) { GlyphCommand(n, CGDelete); }

void DlgKanji::GlyphCopy(int n) {
    if (n == 24) {
        CGCopy(CG24, Clip24, 24);
        MnuEdit24Paste->setEnabled(true);
    } else {
        CGCopy(CG16, Clip16, 16);
        MnuEdit16Paste->setEnabled(true);
    }
}

void DlgKanji::GlyphCut(int n) {
    GlyphCopy(n);
    GlyphDelete(n);
}

void DlgKanji::GlyphPaste(int n) {
    CGPaste(n == 24 ? CG24 : CG16, n == 24 ? Clip24 : Clip16, n, PasteMode);
    if (n == 24) DrawCG24();
    else DrawCG16();
}

}  // namespace vx
