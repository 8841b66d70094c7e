#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for the code page and international set editor.
void RegisterCodePageEditorHandlers() {}

}  // namespace vx
