#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/SharedData.h"
#include "platform/Platform.h"
#include "registration/DlgAdCP.h"

namespace vx {

namespace {
// Tool > Add Code Page / Add International Char: the request word tells the
// editor which table it edits; nothing is read back afterwards.
void showEditor(const QString &request, const QString &status) {
    ShowStatus(status);
    DlgParam = request;
    DlgAdCP dlg(MainWin());
    platform::ShowModal(&dlg);
}
}  // namespace

// Installs the main window's handlers for the code page and international set editor.
void RegisterCodePageEditorHandlers() {
    Handlers.MnuToolAddCodePage = [] { showEditor(QStringLiteral("CP"), QStringLiteral("Add the code page data")); };
    Handlers.MnuToolAddINChar = [] {
        showEditor(QStringLiteral("IN"), QStringLiteral("Add the international charcter data"));
    };
}

}  // namespace vx
