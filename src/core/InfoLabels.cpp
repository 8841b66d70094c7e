/*
 * Makes the main window's caption texts from the shared font geometry and copies the shown ROM
 * names into their labels.
 */
#include "core/InfoLabels.h"

#include "core/Main.h"
#include "core/SharedData.h"

namespace vx {

// The & 3 wraps any number into 0..3: font type 5 gives "Font B".
QString FontTypeCaption(int fontType) { return QStringLiteral("Font ") + QChar('A' + (fontType & 3)); }

QString FontSizeCaption(int fontType) {
    // The & 3 also keeps the index within the four font types.
    const int f = fontType & 3;
    return QStringLiteral("( %1 x %2 )").arg(FontWidth[f]).arg(FontHeight[f]);
}

void ShowRomLabels(Main &window) {
    window.LblROMFile->setText(ShownRomFile);
    window.LblModelName->setText(ShownModelName);
    window.LblROMVersion->setText(ShownRomVersion);
}

}  // namespace vx
