/*
 * Connects the main window's printer-link commands to their handlers. Each handler shows a status
 * text, sets DlgParam where a dialog reads a mode from it, and runs that dialog modally. The get
 * and NV user handlers close the dialog in an inner block before they redraw the shown table.
 */
#include "printerlink/PrinterLinkHandlers.h"

#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "fonttable/ViewFont.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/DlgTestP.h"
#include "printerlink/Interface.h"
#include "platform/Platform.h"

namespace vx {

namespace {
void sendRomData() {
    ShowStatus(QStringLiteral("Transfer ROM Data"));
    // DlgParam is set before the dialog is constructed, so the word is already in place when the
    // dialog starts; getRomData differs only by "R" and the redraw.
    DlgParam = QStringLiteral("W");
    DlgROMWR dlg(MainWin());
    platform::ShowModal(&dlg);
}

void getRomData() {
    ShowStatus(QStringLiteral("Get ROM Data"));
    DlgParam = QStringLiteral("R");
    {
        DlgROMWR dlg(MainWin());
        platform::ShowModal(&dlg);
    }
    // Pending events run first; then the table is redrawn with whatever the receive left in the
    // data.
    DoEvents();
    DrawShownTable();
}

void nvUserSet() {
    ShowStatus(QStringLiteral("NV User Data registration/receive"));
    {
        DlgNVUsr dlg(MainWin());
        platform::ShowModal(&dlg);
    }
    // DlgFlag, left by the dialog, picks the failure text; an empty DlgParam afterwards is the
    // only case that redraws the table.
    ShowStatus(DlgFlag ? QStringLiteral("Failed to NV User setting.") : QStringLiteral("Completed..."));
    if (DlgParam.isEmpty()) DrawShownTable();
}

void testPrint() {
    ShowStatus(QStringLiteral("Test Print"));
    DlgTestP dlg(MainWin());
    platform::ShowModal(&dlg);
}
}  // namespace

// Installs the main window's handlers for the commands of this subsystem.
void RegisterPrinterLinkHandlers() {
    Handlers.MnuSetInterface = [] { MnuSetInterfaceClick(); };
    Handlers.MnuViewInterface = [] { MnuViewInterfaceClick(); };
    Handlers.MnuFileSendROMData = sendRomData;
    Handlers.MnuFileGetROMData = getRomData;
    Handlers.MnuFileNVUserSet = nvUserSet;
    Handlers.MnuFileTestPrint = testPrint;
}

}  // namespace vx
