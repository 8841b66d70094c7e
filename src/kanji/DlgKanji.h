// The Kanji (CG) font maker "Make/Edit CG(Kanji) Font": one code of the CG
// area at a time, its 24x24 and 16x16 glyphs in two edit grids with their
// previews, code navigation, Set into the image, the glyph commands of the
// Edit menu and the whole-area tools of the Tool menu. Built fresh at every
// opening, so its state always starts as the opening sets it.
#pragma once

#include "core/BusyDialog.h"
#include "core/PictureBox.h"
#include "model/CG8M.h"
#include "model/CGArea.h"
#include "core/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <functional>

namespace vx {

class DlgKanji;

// Handlers of the CG text file and 8M CG ROM image items, installed by the
// subsystem that reads and writes those files; an item whose entry is empty
// does nothing.
struct KanjiFileHandlerTable {
    using Fn = std::function<void(DlgKanji &)>;
    Fn MnuFileLoad, MnuFileLoad16, MnuFileSave, MnuFileSave16, MnuToolLoad8M, MnuToolSave8M;
};
inline KanjiFileHandlerTable KanjiFileHandlers;

class DlgKanji : public BusyDialog {
    Q_OBJECT
public:
    explicit DlgKanji(QWidget *parent = nullptr);

    // ---- form-level state ----
    CGGrid CG24{}, CG16{}, Clip24{}, Clip16{};
    Rom8M ROM8M;  // working 8M CG image, filled with FFh at the start of each use
    int CodeHi = 0x30, CodeLo = 0x21;
    int SlotBank = 0, SlotPage = 0, SlotOffset = 0;
    bool SkipLeft24 = true;
    int LastButton24 = 255, LastX24 = 25, LastY24 = 25;
    int LastButton16 = 255, LastX16 = 17, LastY16 = 17;
    int PasteMode = 0;
    bool FullCode = false;
    bool BatchMode = false;

    // ---- controls ----
    QMenuBar *MenuBar;
    PictureBox *PicCG, *PicCG2, *PicCGS, *PicCGS2;
    QWidget *LineCGS, *ShpCGEdit;
    std::array<QLabel *, 2> LblCGSize{};
    QLabel *LblCGPosition, *LblCGSPosition;
    std::array<QLabel *, 5> LblCGAddr{};
    std::array<UpDown *, 4> UpDwCG{};
    UpDown *UpDwCGCC;
    QLabel *LblCGROMAddr;
    QPushButton *CmdCGOrg, *CmdCGSOrg, *CmdCGSet;
    UpDown *UpDwCGUD, *UpDwCGLR, *UpDwCGSUD, *UpDwCGSLR;
    QCheckBox *ChkCG1Up;
    QLabel *LblLanguage;
    QProgressBar *PrBCG;

    // ---- menus ----
    QMenu *MnuFile, *MnuEdit, *MnuEdit24, *MnuEdit16, *MnuEditPasteT, *MnuTool, *MnuLanguage;
    QAction *MnuFileLoad, *MnuFileLoad16, *MnuFileSave, *MnuFileSave16, *MnuFileClose;
    QAction *MnuEditIgnore, *MnuEditFullCode;
    QAction *MnuEdit24Clear, *MnuEdit24Cut, *MnuEdit24Copy, *MnuEdit24Paste, *MnuEdit24Rev, *MnuEdit24Turn90,
        *MnuEdit24Turn180, *MnuEdit24Turn270, *MnuEdit24TurnH, *MnuEdit24TurnV;
    QAction *MnuEdit16Clear, *MnuEdit16Cut, *MnuEdit16Copy, *MnuEdit16Paste, *MnuEdit16Rev, *MnuEdit16Turn90,
        *MnuEdit16Turn180, *MnuEdit16Turn270, *MnuEdit16TurnH, *MnuEdit16TurnV;
    std::array<QAction *, 3> MnuEditPasteMode{};
    QAction *MnuToolConvertRow, *MnuToolConvertCol, *MnuToolClearEditStatus, *MnuToolClear24, *MnuToolClear16,
        *MnuToolDelete16, *MnuToolLoad8M, *MnuToolOnlyFontB, *MnuToolSave8M, *MnuToolDataPattern;
    std::array<QAction *, 3> MnuLanguageCode{};

    // ---- handlers ----
    // Decodes the current code's glyphs (mode 0 both, 1 the 24x24 glyph, 2 the
    // 16x16 glyph) and shows the code, its slot address and its edit mark.
    void GetCGData(int mode);
    void CmdCGSetClick();
    void DrawCG24();
    void DrawCG16();
    void UpDwCGCCChange(bool up);
    void UpDwCGChange(int d, bool up);
    void CmdCGOrgClick();
    void CmdCGSOrgClick();
    void MnuLanguageCodeClick(int i);
    void MnuEditIgnoreClick();
    void MnuEditFullCodeClick();
    void MnuFileCloseClick();

    // Painting: button state b (1 left, 2 right, 4 middle, their sum while
    // moving), pixel position of the edit picture. release ends a drag.
    void PicCGMouse(int b, int x, int y);
    void PicCGSMouse(int b, int x, int y);
    void PicCGRelease();
    void PicCGSRelease();
    // Rolls: up (or right) for the increasing arrow.
    void UpDwCGUDChange(bool up);
    void UpDwCGLRChange(bool up);
    void UpDwCGSUDChange(bool up);
    void UpDwCGSLRChange(bool up);
    void MnuEditPasteModeClick(int i);

    // Glyph commands of the Large (n = 24) and Small (n = 16) submenus.
    void GlyphDelete(int n);
    void GlyphCut(int n);
    void GlyphCopy(int n);
    void GlyphPaste(int n);
    void GlyphCommand(int n, void (*command)(CGGrid &, int));

    // Whole-area tools.
    void MnuToolConvertRowClick();
    void MnuToolConvertColClick();
    void MnuToolClearEditStatusClick();
    void MnuToolClear24Click();
    void MnuToolClear16Click();
    void MnuToolDelete16Click();

    // True while a whole-area tool runs: the dialog takes no other input and
    // stays open, since the tool relies on the code, the grids and the batch
    // state staying its own until it ends.
    bool Busy() const override { return busy_; }
    // Disables (or enables again) the whole dialog and refuses closing; for
    // long commands that let events run.
    void SetBusy(bool on);
    // Sets PrBCG at most every ~20 ms and lets pending events run then; with
    // force it always does. Returns whether it did.
    bool StepProgress(int value, bool force = false, bool events = true);
    // Keeps both edit grids disabled while a CG text file command runs (on);
    // off works their enabling out afresh from Ignore Small font and the
    // code shown then.
    void HoldGrids(bool on);

private:
    void buildMenus();
    void buildControls();
    void applyJapaneseCaptions();
    void load();
    void showCodeLabels();
    void paintDot(int n, int dx, int dy, bool on);
    void paintMouse(int n, int b, int x, int y);
    void endDrag(int n) { (n == 24 ? drag24_ : drag16_) = {}; }
    void convertArea(bool toRow);
    void fillArea(int n, Byte value, const char *text, const char *title, int mode);
    void enableSmallControls(bool on);

    bool busy_ = false;
    bool gridsHeld_ = false;  // HoldGrids
    bool ignore_ = false;  // Ignore Small font, shown as the item's check mark
    QElapsedTimer progressClock_;
    // The dot and button of the last painting event of a drag on each grid,
    // so a fast drag paints every dot between two mouse events.
    struct Drag {
        int x = -1, y = -1, button = 0;
    } drag24_, drag16_;
};

}  // namespace vx
