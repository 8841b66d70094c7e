#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for the commands of this subsystem.
void RegisterKanjiHandlers() {}

}  // namespace vx
