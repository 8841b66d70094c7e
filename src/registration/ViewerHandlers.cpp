#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for the registration data viewers.
void RegisterViewerHandlers() {}

}  // namespace vx
