// Installation of the printer link's handlers in the main window's table.
#pragma once

namespace vx {

void RegisterPrinterLinkHandlers();  // transfer, NV user glyphs, test print, interface
void RegisterPrintHandlers();        // printouts, printer name

}  // namespace vx
