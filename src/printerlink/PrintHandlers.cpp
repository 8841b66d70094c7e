#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for the printouts and the printer name.
void RegisterPrintHandlers() {}

}  // namespace vx
