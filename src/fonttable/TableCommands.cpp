/*
 * Maps the shown table's cells onto the shared view state: a press position becomes a cell index,
 * and a cell becomes a mark slot and a glyph address. The selection test, the edit title, the
 * clipboard text, the mark promotion and the set presence test all read these same globals. Every
 * cell function branches on IntlView(). In a code page the cell indexes GlyphMark of CurCodePage
 * and counts glyphs from TableAdr. In the international view the row picks the set (IntlPage × 8 +
 * row + 1) and the column picks the slot. FontType & 3 picks the font-type column everywhere.
 */
#include "fonttable/TableCommands.h"

#include "core/Glyph.h"
#include "core/RomText.h"
#include "fonttable/ViewFont.h"

#include <cmath>

namespace vx {

int CellAt(double x, double y) {
    if (!(x >= 1 && y >= 3 && x <= 384 && y <= 325)) return -1;  // also refuses NaN
    // Nearest whole pixel, a half to the even neighbour.
    const long cx = std::lrint(x - 1), cy = std::lrint(y - 3);
    // Example: a press at (50, 90) gives cx 49 and cy 87, so column 2, row 2 and cell 34. The gaps
    // between boxes still map to a cell; the caller rejects those by their colour.
    const long column = cx / kColumnPitch, row = cy / kRowPitch;
    if (column < 0 || column >= kTableColumns || row < 0 || row >= kTableRows) return -1;
    return int(kTableColumns * row + column);
}

Byte *CellMark(int cell) {
    if (cell < 0 || cell >= kTableCells) return nullptr;
    if (!IntlView()) {
        if (CurCodePage < 1 || CurCodePage > kMaxCodePages) return nullptr;
        return &GlyphMark[CurCodePage][cell][FontType & 3];
    }
    // Slots are 1-based in IntlGlyphMark. Cell 17 on page 0 is set 2, slot 2. Columns 12..15 give
    // slots 13..16, which return nullptr.
    const int set = IntlPage * 8 + cell / kTableColumns + 1, slot = cell % kTableColumns + 1;
    if (set < 1 || set > kMaxIntlSets || slot > 12) return nullptr;
    return &IntlGlyphMark[set][slot][FontType & 3];
}

bool CellGlyphAddress(int cell, RomAddress &out) {
    if (cell < 0 || cell >= kTableCells) return false;
    if (!IntlView()) {
        // Cells outside FirstCode..LastCode have no glyph. A cell's glyph lies (cell − FirstCode)
        // glyphs after TableAdr.
        if (cell < FirstCode || cell > LastCode) return false;
        return CodePageCellAddress(TableAdr, FirstCode, cell, BytesPerGlyph[FontType & 3], out);
    }
    // Here the slot is 0-based, unlike CellMark's, because IntlSlotAddress takes 0..11.
    const int set = IntlPage * 8 + cell / kTableColumns + 1, slot = cell % kTableColumns;
    if (slot >= 12) return false;
    return IntlSlotAddress(CurRom, set, slot, FontType, out);
}

// Cell 127 stands for "nothing selected" only in the international view (its
// column 15 is no slot there); in a code page it is code 7Fh or FFh.
bool HasSelection() {
    if (IntlView() && SelCell == kNoCell) return false;
    return CellMark(SelCell) && TableCellDrawn(SelCell);
}

QString EditCodeText(int cell, bool intlView, bool lowerHalf) {
    if (intlView) {
        const int slot = cell % kTableColumns;
        if (slot >= 12) return {};
        return QString::number(IntlCodes[slot], 16).toUpper() + QLatin1Char('h');
    }
    const int code = lowerHalf ? cell : cell + 0x80;
    return QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
}

QString CopyGlyphText(const RomAddress &a, int n) {
    const int have = std::clamp(n, 0, BytesToImageEnd(a));
    // RomPage holds two hex digits per byte, so the copy starts at digit 2 × the linear address.
    // have is 0 for a negative n or an address at the image's end, which leaves only the zero
    // padding.
    const QString digits =
        have ? QString::fromLatin1(RomPage.data() + std::size_t(a.linear()) * 2, 2 * have).toUpper() : QString();
    return digits + QString(128, '0');
}

void PromoteRecentMarks() {
    const int f = FontType & 3;
    if (!IntlView()) {
        if (CurCodePage < 1 || CurCodePage > kMaxCodePages) return;
        // Only the current font type's column changes; the recent marks of other font types stay
        // as they are.
        for (auto &cell : GlyphMark[CurCodePage])
            if (cell[f] == MarkRecent) cell[f] = MarkChanged;
        return;
    }
    for (int s = 1; s <= kMaxIntlSets; ++s)
        for (int k = 1; k <= 12; ++k)
            if (IntlGlyphMark[s][k][f] == MarkRecent) IntlGlyphMark[s][k][f] = MarkChanged;
}

bool IntlSetPresent(int n) {
    if (n < 1 || n > kMaxIntlSets) return false;
    const QString row = PaddedRow(CurRom, PresenceRow, 80);
    // Set n's flag is character 59 + n of the row, so sets 1..20 read characters 60..79.
    return row[60 + n - 1] == QLatin1Char('1');
}

}  // namespace vx
