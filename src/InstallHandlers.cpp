#include "InstallHandlers.h"

#include "core/Handlers.h"
#include "fonttable/FontTableHandlers.h"
#include "kanji/KanjiHandlers.h"
#include "printerlink/PrinterLinkHandlers.h"
#include "registration/RegistrationHandlers.h"

namespace vx {

// A subsystem adds the handlers of a new command in its own Register
// function; only a new subsystem adds a line here.
void InstallHandlers() {
    RegisterCoreHandlers();
    RegisterFileOpenHandlers();
    RegisterFileSaveHandlers();
    RegisterFontTableHandlers();
    RegisterDotEditorHandlers();
    RegisterPrinterLinkHandlers();
    RegisterPrintHandlers();
    RegisterRegistrationHandlers();
    RegisterKanjiHandlers();
}

}  // namespace vx
