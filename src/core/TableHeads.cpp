/*
 * Builds the glyph table's row and column head texts from the shared ShownRows view, ShownSetNames
 * and IntlCodes; an index out of range gives an empty string.
 */
#include "core/TableHeads.h"

#include "core/SharedData.h"

namespace vx {

QString TableRowHead(int row) {
    if (row < 0 || row >= int(ShownSetNames.size())) return {};
    switch (ShownRows) {
    case TableRows::IntlSets: return ShownSetNames[std::size_t(row)];
    // Upper codes start at row 8, so row 3 becomes 11 and reads "B0h".
    case TableRows::UpperCodes: row += 8; break;
    case TableRows::LowerCodes: break;
    }
    return QString::number(row, 16).toUpper() + QStringLiteral("0h");
}

QString TableColumnHead(int column) {
    if (column < 0 || column > 15) return {};
    if (ShownRows != TableRows::IntlSets) return QString::number(column, 16).toUpper();
    if (column >= int(IntlCodes.size())) return QStringLiteral("-");
    return QString::number(IntlCodes[std::size_t(column)], 16).toUpper();
}

}  // namespace vx
