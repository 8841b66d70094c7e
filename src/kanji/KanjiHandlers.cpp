#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "kanji/DlgKanji.h"
#include "kanji/KanjiFiles.h"
#include "platform/Platform.h"

namespace vx {

// Installs the main window's handlers for the commands of this subsystem.
void RegisterKanjiHandlers() {
    // Tool > Make Kanji(CG) Font: a fresh editor at every opening; the image
    // and RomEdited carry whatever it stored, so nothing is read back.
    Handlers.MnuToolMakeCG = [] {
        ShowStatus(QStringLiteral("Make/Edit CG Font Data"));
        DlgKanji dlg(MainWin());
        platform::ShowModal(&dlg);
    };
    RegisterKanjiFileHandlers();
}

}  // namespace vx
