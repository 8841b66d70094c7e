#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for Save as, Read Font data and Font Convert.
void RegisterFileSaveHandlers() {}

}  // namespace vx
