// Installation of the Kanji (CG) font maker's handlers in the main window's table.
#pragma once

namespace vx {

void RegisterKanjiHandlers();

}  // namespace vx
