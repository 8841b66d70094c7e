#include "printerlink/PrinterLinkHandlers.h"

#include "core/Handlers.h"
#include "printerlink/PrintForm.h"
#include "printerlink/PrinterName.h"

namespace vx {

// Installs the main window's handlers for the printouts and the printer name.
void RegisterPrintHandlers() {
    Handlers.MnuFilePrintForm = [] { PrintCommand(PrintKind::Form); };
    Handlers.MnuFilePrintList = [] { PrintCommand(PrintKind::FontList); };
    Handlers.MnuViewPrinterName = [] { ShowPrinterName(); };
}

}  // namespace vx
