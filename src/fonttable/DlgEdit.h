// The dot editor dialog: edits the selected glyph dot by dot and writes it
// back on Change. The caller sets GlyphAdr and DlgParam (the title text)
// before showing it; DlgFlag stays true unless Change wrote the glyph.
#pragma once

#include "core/PictureBox.h"
#include "fonttable/DotEdit.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>

namespace vx {

class DlgEdit : public QDialog {
    Q_OBJECT
public:
    explicit DlgEdit(QWidget *parent = nullptr);

    // ---- controls ----
    PictureBox *PicFont, *PicOrg, *PicFont2;
    QLabel *LblLabel, *LblFontName, *LblFontType, *LblSize, *LblSizeByte, *LblHalfDot;
    QLabel *LblDitXT, *LblDotX, *LblDotYT, *LblDotY;
    QPushButton *CmdCancel, *CmdSet, *CmUp, *CmdDown, *CmdLeft, *CmdRight;
    QMenuBar *MenuBar;
    QMenu *MnuSet, *MnuEdit, *MnuTool;
    QAction *MnuSetRedraw, *SepaS1, *MnuSetCancel, *SepaS2, *MnuSetChange;
    QAction *MnuEditOrigin, *SepaE1, *MnuEditSpace, *MnuEditCut;
    std::array<QAction *, 3> MnuEditCopy{}, MnuEditPaste{};
    QAction *MnuToolReverse, *SepaT1, *MnuToolInvert, *MnuToolHTurn, *MnuToolVTurn;

    // ---- state ----
    DotMatrix Dot;
    QString OrgData;  // the glyph as loaded, 2*N digits
    EditGeom Geom;
    int MagX = 1, MagY = 1;
    int LastX = 20, LastY = 40, LastButton = 255;
    bool SkipLeft = true;

    // ---- procedures ----
    void DecodeDots(const QString &hex);
    void DrawDots();
    bool CheckHalfDot();

    // ---- handlers ----
    // MouseDown and MouseMove of the grid: buttons 1 left, 2 right, 4 middle
    // (a move passes the sum of the buttons held).
    void PicFontMouse(int buttons, int x, int y);
    void Set();
    void Redraw();
    void Origin();
    void Delete();
    void Cut();
    void Copy(int i);
    void Paste(int i);
    void Reverse();
    void Invert();
    void HTurn();
    void VTurn();
    void ShiftUp();
    void ShiftDown();
    void ShiftLeft();
    void ShiftRight();

private:
    void buildControls();
    void buildMenus();
    void load();
    void applyJapaneseCaptions();
    // Runs a command on the glyph's 1..W x 1..H and redraws.
    void apply(void (*command)(DotMatrix &, int, int));
};

}  // namespace vx
