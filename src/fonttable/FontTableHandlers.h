// Installation of the glyph table's handlers in the main window's table.
#pragma once

namespace vx {

void RegisterFontTableHandlers();  // glyph table commands and drawing
void RegisterDotEditorHandlers();  // Edit Font, ROM text change

}  // namespace vx
