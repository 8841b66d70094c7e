// The glyph table's heads: the caption over the table, the row heads and the
// column heads, made from the shown table of the shared data. The main
// window's head labels show them (Main::ShowTableHeads) and the form
// printout prints them.
#pragma once

#include <QString>

namespace vx {

// The head of row r (0..7): the row's first code, "00h" .. "70h" or "80h" ..
// "F0h"; in the international view the name of the row's set.
QString TableRowHead(int row);
// The head of column c (0..15): its digit "0" .. "F"; in the international
// view the code of its slot ("23" .. "7E"), "-" beyond the twelve slots.
QString TableColumnHead(int column);

}  // namespace vx
