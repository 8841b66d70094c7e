#include "fonttable/FontTableHandlers.h"

#include "core/Common.h"
#include "core/DlgChgMR.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

namespace vx {

namespace {
// Set > ROM version / Model name: the dialog, then the new text (or nothing)
// in the status bar.
void changeRomText(const QString &request, const QString &title, const QString &done) {
    DlgParam = request;
    ShowStatus(title);
    DlgChgMR dlg(MainWin());
    platform::ShowModal(&dlg);
    ShowStatus(DlgFlag ? QString() : done + DlgParam);
}
}  // namespace

// Installs the main window's handlers for the ROM text change.
void RegisterDotEditorHandlers() {
    Handlers.MnuSetROMVersion = [] {
        changeRomText(QStringLiteral("R"), QStringLiteral("ROM Version Change"), QStringLiteral("Version --> "));
    };
    Handlers.MnuSetModelName = [] {
        changeRomText(QStringLiteral("M"), QStringLiteral("Model Name Change"), QStringLiteral("Model Name --> "));
    };
}

}  // namespace vx
