#include "core/Handlers.h"
#include "printerlink/Interface.h"

namespace vx {

// Installs the main window's handlers for the commands of this subsystem.
void RegisterPrinterLinkHandlers() {
    Handlers.MnuSetInterface = [] { MnuSetInterfaceClick(); };
    Handlers.MnuViewInterface = [] { MnuViewInterfaceClick(); };
}

}  // namespace vx
