#include "fonttable/ViewFont.h"

namespace vx {

// The table drawing comes with the glyph table; until then nothing is drawn.
void DrawCodePageTable() {}
void DrawIntlCharTable() {}

}  // namespace vx
