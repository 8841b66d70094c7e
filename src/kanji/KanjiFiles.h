// The Kanji editor's CG text file and 8M CG ROM image commands.
#pragma once

namespace vx {

// Installs the File menu's CG text file items and the Tool menu's 8M items
// of the Kanji editor.
void RegisterKanjiFileHandlers();

}  // namespace vx
