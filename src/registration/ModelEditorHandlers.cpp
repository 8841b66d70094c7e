#include "core/Handlers.h"

namespace vx {

// Installs the main window's handlers for the model list editor.
void RegisterModelEditorHandlers() {}

}  // namespace vx
