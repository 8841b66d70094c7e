#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for File > Open and the recent-file items.
void RegisterFileOpenHandlers() {}

}  // namespace vx
