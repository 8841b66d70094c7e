// Installation of the registration tools' handlers in the main window's table.
#pragma once

namespace vx {

void RegisterRegistrationHandlers();

}  // namespace vx
