#include "registration/RegistrationHandlers.h"

#include "core/Handlers.h"

namespace vx {

void RegisterViewerHandlers();           // View of ROM / Model / CP-IN Data
void RegisterModelEditorHandlers();      // Add Model
void RegisterCodePageEditorHandlers();   // Add Code Page, Add International Char
void RegisterMakeRomDataHandlers();      // Make ROM Data

// Installs the main window's handlers for the registration tools.
void RegisterRegistrationHandlers() {
    RegisterViewerHandlers();
    RegisterModelEditorHandlers();
    RegisterCodePageEditorHandlers();
    RegisterMakeRomDataHandlers();
}

}  // namespace vx
