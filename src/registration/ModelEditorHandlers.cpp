#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "platform/Platform.h"
#include "registration/DlgAdMdl.h"

namespace vx {

// Installs the main window's handlers for the model list editor.
void RegisterModelEditorHandlers() {
    // Tool > Add Model: the editor changes the model table (and the data file
    // on Set and Save); the main window has nothing to refresh afterwards.
    Handlers.MnuToolAddModel = [] {
        ShowStatus(QStringLiteral("Add the model name"));
        DlgAdMdl dlg(MainWin());
        platform::ShowModal(&dlg);
    };
}

}  // namespace vx
