#include "SharedData.h"

#include "model/WholeFile.h"
#include "platform/FileDialog.h"

namespace vx {

void InitGlobalData() {
    Starting = true;
    RomFileName.clear();
    for (auto &m : Models) m.clear();
    ModelCount = 0;
    for (auto &c : CodePages) c.clear();
    for (auto &c : IntlChars) c.clear();
    for (auto &set : RomData)
        for (auto &row : set) row.clear();
    RomCount = 0;
    CareerCount = 0;
    SettingsOrigin = RegDataOrigin = TextOrigin{};
    IfParallel = 0;
    RPort = 1;
    PPort = 1;
    Baud100 = 192;
    Parity = 0;
    BitLen = 8;
    XonXoff = 0;
    RomEdited = false;
    CellHit = false;
    // The shared file dialog always asks before overwriting and requires
    // existing folders and files; the seam applies those options itself. A
    // name too long for its folder it refuses in the file writer's words.
    platform::SetNameTooLongText(WriteResult{WriteFault::NameTooLong, {}}.reason());
}

QString PaddedRow(int set, int row, int length) {
    return (RomData[set][row] + QString(length, '0'));
}

}  // namespace vx
