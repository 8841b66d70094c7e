#include "core/Common.h"
#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

namespace vx {

namespace {

// The second step, the ROM font data editor, on the working set and the
// image just read.
void ShowFontDataStep() {
    DlgMKFDT dlg(MainWin());
    platform::ShowModal(&dlg);
}

// Tool > Make ROM Data: New, the model data step, the ROM file read over the
// empty image, the font data step, and New again. The maker names no ROM
// file and marks nothing as edited, so the last New asks nothing and leaves
// the main window with nothing open.
void MakeRomData() {
    Handlers.MnuFileNew();
    if (DlgFlag) return;  // the user kept the open image
    ShowStatus(QStringLiteral("Make/Edit ROM Data"));
    {
        DlgMKMDT dlg(MainWin());
        platform::ShowModal(&dlg);
    }
    if (DlgFlag) return;  // cancelled
    DoEvents();
    SetHourglass(true);
    if (!DlgParam.isEmpty()) {
        ShowStatus(QStringLiteral("Now Loading ROM File..."));
        LoadRomHexForMake();
    }
    ShowStatus(QStringLiteral("Edit/Make ROM Data"));
    SetHourglass(false);
    ShowFontDataStep();
    DoEvents();
    WaitMs(200);
    DoEvents();
    Handlers.MnuFileNew();
}

}  // namespace

// Installs the main window's handler for the ROM data set maker.
void RegisterMakeRomDataHandlers() { Handlers.MnuToolMakeROMData = [] { MakeRomData(); }; }

}  // namespace vx
