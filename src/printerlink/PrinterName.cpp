/*
 * Builds the status-bar texts for the default system printer. PaperSizeName turns a paper code
 * into a caption, and PrinterNameTexts joins it with the driver and device names. ShowPrinterName
 * shows those three texts one after another, a second apart, or a single "none installed" text
 * when no printer is present.
 */
#include "printerlink/PrinterName.h"

#include "core/Common.h"
#include "platform/Printer.h"

namespace vx {

QString PaperSizeName(int code) {
    // Indexed directly by the code, so slot 0 is a null that is never read: the range check below
    // admits only 1..18.
    static const char *const kNames[] = {
        nullptr,
        "Letter 8-1/2 x 11 inches",
        "Letter small 8-1/2 x 11 inches",
        "Tabloid 11 x17 inches",
        "Ledger 17 x 11 inches",
        "Legal 8-1/2 x 14 inches",
        "Statement 5-1/2 x 8-1/2 inches",
        "Executive 7-1/2 x 10-1/2 inches",
        "A3 (297x420mm)",
        "A4 (210x297mm)",
        "A4 small (210x297mm)",
        "A5 (148x210mm)",
        "B4 (250x354mm)",
        "B5 (182x257mm)",
        "Folio 8-1/2 x 13 inches",
        "Quarte (215x275mm)",
        "10 x 14 inches",
        "11 x 17 inches",
        "Note 8-1/2 x 11 inches",
    };
    if (code >= 1 && code <= 18) return QString::fromLatin1(kNames[code]);
    // Codes 19..23 and 27..38 share the caption "envelope"; 24..26 lie between those two runs and
    // get their own captions.
    if ((code >= 19 && code <= 23) || (code >= 27 && code <= 38)) return QStringLiteral("envelope");
    switch (code) {
    case 24: return QStringLiteral("C size");
    case 25: return QStringLiteral("D size");
    case 26: return QStringLiteral("E size");
    case 39: return QStringLiteral("US standard 14-7/8 x 11 inches");
    case 40: return QStringLiteral("Germany standrd 8-1/2 x 12 inches");
    case 41: return QStringLiteral("Germany legal 8-1/2 x 13 inches");
    // 256 is the only code above 41 with a caption; 0, negative codes and every other value end as
    // "Other paper".
    case 256: return QStringLiteral("User define");
    default: return QStringLiteral("Other paper");
    }
}

QStringList PrinterNameTexts(const QString &driver, int paperCode, const QString &device) {
    return {QStringLiteral("Printer Drv: ") + driver, QStringLiteral("Paper size:  ") + PaperSizeName(paperCode),
            QStringLiteral("Printer: ") + device};
}

void ShowPrinterName() {
    const platform::PrinterInfo info = platform::DefaultPrinterInfo();
    if (!info.present) {
        ShowStatus(QStringLiteral("Printer: none installed"));
        return;
    }
    const QStringList texts = PrinterNameTexts(info.driverName, info.paperCode, info.deviceName);
    for (int i = 0; i < texts.size(); ++i) {
        // The pause goes between the texts, not before the first, so the three texts take about
        // two seconds in all.
        if (i > 0) WaitMs(1000);
        ShowStatus(texts[i]);
    }
}

}  // namespace vx
