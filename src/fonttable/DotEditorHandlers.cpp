#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for Edit Font and the ROM text change.
void RegisterDotEditorHandlers() {}

}  // namespace vx
