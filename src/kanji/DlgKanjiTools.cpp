// The whole-area tools of the Kanji editor's Tool menu: the row and column
// scan conversions, clearing the edit marks, and clearing or deleting one
// glyph size in every slot. While one runs the dialog takes no other input.
#include "core/Common.h"
#include "core/SharedData.h"
#include "model/CGEdit.h"
#include "kanji/DlgKanji.h"
#include "platform/Platform.h"

namespace vx {

namespace {
constexpr int kProgressMax = 12500;
constexpr int kProgressIntervalMs = 20;

bool Confirm(const char *text, const char *title) {
    return platform::MsgBox(QString::fromLatin1(text), platform::Buttons::OkCancel, platform::Icon::Information,
                            QString::fromLatin1(title)) == platform::Answer::Ok;
}
}  // namespace

void DlgKanji::SetBusy(bool on) {
    busy_ = on;
    // Disabling the dialog keeps each control's own enabling for afterwards.
    setEnabled(!on);
}

bool DlgKanji::StepProgress(int value, bool force, bool events) {
    if (!force && progressClock_.isValid() && progressClock_.elapsed() < kProgressIntervalMs) return false;
    PrBCG->setValue(value);
    if (events) DoEvents();
    progressClock_.start();
    return true;
}

void DlgKanji::fillArea(int n, Byte value, const char *text, const char *title, int mode) {
    if (!Confirm(text, title)) return;
    SetBusy(true);
    SetHourglass(true);
    PrBCG->setValue(0);
    PrBCG->show();
    progressClock_.start();
    FillCGArea(RomPage, n, value, [this](int v) { StepProgress(v, false, false); });
    PrBCG->setValue(kProgressMax);
    WaitMs(500);
    PrBCG->hide();
    PrBCG->setValue(0);
    SetHourglass(false);
    SetBusy(false);
    GetCGData(mode);
}

void DlgKanji::MnuToolClear24Click() {
    fillArea(24, 0x00, "Clearing the CG font (24x24).", "Clear 24x24 font", 1);
}
void DlgKanji::MnuToolClear16Click() {
    fillArea(16, 0x00, "Clearing the CG font (16x16).", "Clear 16x16 font", 2);
}
void DlgKanji::MnuToolDelete16Click() {
    fillArea(16, 0xFF, "deleting the CG font (16x16).", "Delete 16x16 font", 2);
}

void DlgKanji::MnuToolConvertRowClick() {
    if (Confirm("Converting to the 'Row' scan data.", "Row Convert")) convertArea(true);
}
void DlgKanji::MnuToolConvertColClick() {
    if (Confirm("Converting to the 'Column' scan data.", "Column Convert")) convertArea(false);
}

// Mirrors every glyph of the area about its top-left to bottom-right
// diagonal: decode, two turns, Set, code by code, without drawing or marking.
void DlgKanji::convertArea(bool toRow) {
    DoEvents();
    SetBusy(true);
    SetHourglass(true);
    const bool plusOne = ChkCG1Up->isChecked();
    const int hi = CodeHi, lo = CodeLo;
    ChkCG1Up->setChecked(false);
    PrBCG->setValue(0);
    PrBCG->show();
    for (PictureBox *p : {PicCG, PicCG2, PicCGS, PicCGS2}) {
        p->clear();
        p->update();
    }
    BatchMode = true;
    const bool small = !ignore_;
    auto turns = [toRow](CGGrid &g, int n) {
        if (toRow) {
            CGTurn90(g, n);
            CGTurnV(g, n);
        } else {
            CGTurnV(g, n);
            CGTurn270(g, n);
        }
    };
    progressClock_.invalidate();  // the first code shows the bar and lets events run
    for (int first = 0x20; first <= 0x7F; ++first)
        for (int second = 0x00; second <= 0x7F; ++second) {
            if (StepProgress(128 * (first - 0x20) + second)) showCodeLabels();
            CodeHi = first;
            CodeLo = second;
            GetCGData(0);
            turns(CG24, 24);
            if (small && !IsMarkerCode(first, second)) turns(CG16, 16);
            CmdCGSetClick();
        }
    BatchMode = false;
    PrBCG->setValue(kProgressMax);
    WaitMs(200);
    ChkCG1Up->setChecked(plusOne);
    CodeHi = hi;
    CodeLo = lo;
    GetCGData(0);
    WaitMs(300);
    PrBCG->hide();
    PrBCG->setValue(0);
    SetHourglass(false);
    SetBusy(false);
}

void DlgKanji::MnuToolClearEditStatusClick() {
    if (!Confirm("Clear the Edit status.", "Clear Edit status")) return;
    for (auto &row : CGMark) row.fill(0);
    GetCGData(0);
}

}  // namespace vx
