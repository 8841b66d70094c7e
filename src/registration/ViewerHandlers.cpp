#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"
#include "registration/DlgVData.h"

namespace vx {

namespace {

// Shows the viewer with the request word for its view; nothing is read back.
void ShowViewer(const QString &request, const QString &status) {
    DlgParam = request;
    ShowStatus(status);
    DlgVData dlg(MainWin());
    platform::ShowModal(&dlg);
}

}  // namespace

// Installs the main window's handlers for the registration data viewers.
void RegisterViewerHandlers() {
    Handlers.MnuToolViewROMData = [] { ShowViewer(QStringLiteral("R"), QStringLiteral("View of ROM data")); };
    Handlers.MnuToolViewModelData = [] { ShowViewer(QStringLiteral("M"), QStringLiteral("View of Model data")); };
    Handlers.MnuToolViewCPINData = [] { ShowViewer(QStringLiteral("C"), QStringLiteral("View of CP/IN data")); };
}

}  // namespace vx
