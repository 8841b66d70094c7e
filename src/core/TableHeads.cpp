#include "core/TableHeads.h"

#include "core/Main.h"
#include "core/SharedData.h"

namespace vx {

QString TableRowHead(int row) {
    if (row < 0 || row >= int(ShownSetNames.size())) return {};
    switch (ShownRows) {
    case TableRows::IntlSets: return ShownSetNames[std::size_t(row)];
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

void ShowTableHeads(Main &window) {
    window.LblCodePage->setText(ShownCodePage);
    for (int c = 0; c < int(window.LblCodeL.size()); ++c) window.LblCodeL[std::size_t(c)]->setText(TableColumnHead(c));
    for (int r = 0; r < int(window.LblCodeH.size()); ++r) window.LblCodeH[std::size_t(r)]->setText(TableRowHead(r));
}

}  // namespace vx
