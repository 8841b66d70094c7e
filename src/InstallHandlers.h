// The program's top: installs the handlers of every subsystem in the main
// window's handler table. The program calls it once at start; test and
// benchmark programs call it the same way.
#pragma once

namespace vx {

void InstallHandlers();

}  // namespace vx
