/*
 * Draws the glyph table into the main window's PicFont surface and keeps g_drawn, the record of
 * the cells the last layout drew. DrawShownTable picks DrawCodePageTable or DrawIntlCharTable.
 * Both clear the picture and g_drawn and set the shared view state (ShownCodePage, ShownRows,
 * SelCell, GlyphAdr, and for code pages also TableAdr, FirstCode and LastCode). They then paint
 * each cell through PaintFontCell, which fills the box and plots the dots that forEachDot
 * computes. The address helpers turn the six-digit entries of the ROM data rows into RomAddress
 * values.
 */
#include "fonttable/ViewFont.h"

#include "core/Common.h"
#include "core/InfoLabels.h"
#include "core/Main.h"

#include <array>

namespace vx {

namespace {

int byteOf(const QString &hex, int b) {
    // A missing byte reads as 0, so a short string draws a blank remainder. For example, a
    // four-digit string gives bytes 0 and 1, and 0 for b = 2.
    if (2 * b + 1 >= hex.size()) return 0;
    return HexPairValue(hex[2 * b], hex[2 * b + 1]);
}

// Cells drawn by the last table layout. A press selects only a cell listed
// here, so a stray dot of an unusual geometry never makes an undrawn cell
// selectable.
std::array<bool, kTableCells> g_drawn{};

void fillBox(QImage &img, const QRect &r, QRgb c) {
    const QRect box = r.intersected(img.rect());
    if (box.isEmpty()) return;
    // RGB32 and ARGB32 store one QRgb per pixel, so the scan line is written directly; other
    // formats go through setPixel.
    const bool direct = img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        if (direct) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = box.left(); x <= box.right(); ++x) line[x] = c;
        } else {
            for (int x = box.left(); x <= box.right(); ++x) img.setPixel(x, y, c);
        }
    }
}

void setDot(QImage &img, int x, int y, QRgb c) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;  // clipped to the picture
    if (img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32)
        reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
    else
        img.setPixel(x, y, c);
}

template <typename F>
void forEachDot(int cell, const QString &hex, int layout, const GlyphGeom &g, F &&dot) {
    if (layout < UpToDown || layout > RightToLeft) return;
    const QPoint o = CellOrigin(cell);
    const int X0 = o.x() + 2, Y0 = o.y() + 2;
    // Example: a glyph 6 wide and 16 high gets pitch 2 in both directions.
    const DotPitch p = DotPitchOf(g.w, g.h);
    // The byte's column (column layouts) or row (row layouts) is drawn one
    // pitch in from the cell's edge.
    const bool columns = IsColumnLayout(layout);
    const int dx = columns ? p.x : 0, dy = columns ? 0 : p.y;
    for (int k = 0; k < g.xb * g.yb; ++k) {
        const int v = byteOf(hex, k);
        // A zero byte has no set bit, so its eight bit lookups are skipped.
        if (v == 0) continue;
        for (int t = 0; t < 8; ++t) {
            const GlyphBitDot d = BitDotOf(layout, k, t, g.xb, g.yb);
            // Example: with pitch 1 in a row layout, dot (3, 5) of cell 0 lands at (1 + 2 + 3, 3 +
            // 2 + 1 + 5) = (6, 11).
            if ((v >> d.bit) & 1) dot(X0 + dx + p.x * d.x, Y0 + dy + p.y * d.y);
        }
    }
}

Main *win() { return MainWin(); }

void setProgress(int v) {
    if (Main *m = win()) m->PrBar->setValue(v);
}

// The commands a drawn table offers. Read Font data fills a code page, so it
// is offered with the code page view only.
void enableTableCommands(bool codePageView) {
    Main *m = win();
    m->MnuFilePrintForm->setEnabled(true);
    if (codePageView) m->MnuFileReadFont->setEnabled(true);
    else m->MnuFileReadFont->setEnabled(false);
    m->MnuEditFont->setEnabled(true);
    m->MnuEditSpace->setEnabled(true);
    m->MnuEditCut->setEnabled(true);
    m->MnuViewReDraw->setEnabled(true);
    for (QAction *a : m->MnuEditCopy) a->setEnabled(true);
}

void setFontLabels() {
    Main *m = win();
    m->LblFontType->setText(FontTypeCaption(FontType));
    m->LblFontSize->setText(FontSizeCaption(FontType));
}

// The full bar stays shown for the wait before it is hidden and reset to 0, so the next draw
// starts from an empty bar.
void closeProgress() {
    Main *m = win();
    m->PrBar->setValue(100);
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
}

}  // namespace

std::vector<QPoint> GlyphDotPixels(int cell, const QString &glyphHex, int layout, const GlyphGeom &g) {
    std::vector<QPoint> out;
    forEachDot(cell, glyphHex, layout, g, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

void PaintFontCell(QImage &img, int cell, int mark, bool selected, const QString &glyphHex, int layout,
                   const GlyphGeom &g) {
    // The box is filled first and the dots are set over it, so the fill never hides a dot.
    fillBox(img, CellBox(cell), BoxColour(selected, mark));
    const QRgb dot = DotColour(mark);
    forEachDot(cell, glyphHex, layout, g, [&](int x, int y) { setDot(img, x, y, dot); });
}

CodeRange CodePageRange(const QString &entry) {
    auto pair = [&](int i) {
        bool ok = false;
        const int v = entry.mid(i, 2).toInt(&ok, 16);
        // A pair counts only if it is two hexadecimal digits; anything else becomes 0, which the
        // clamps below raise to 20h.
        return ok && entry.mid(i, 2).size() == 2 ? v : 0;
    };
    CodeRange r;
    r.first = pair(0);
    r.last = pair(2);
    // Examples: an entry starting A0FF gives cells 20h..7Fh with upper set. An entry starting 2090
    // ends at 7Fh, because a range starting below 80h is cut at 7Fh.
    if (r.first < 0x20) r.first = 0x20;
    if (r.last < 0x20) r.last = 0x20;
    if (r.last < r.first) r.last = r.first;
    if (r.last > 0x7F && r.first < 0x80) r.last = 0x7F;
    if (r.first > 0x7F) {
        r.first -= 0x80;
        r.last -= 0x80;
        r.upper = true;
    }
    return r;
}

RomAddress RegisteredAddress(const QString &six) {
    RomAddress a = RomAddress::parse(six);
    if (a.bank > 31) a.bank = 0;
    return a;
}

RomAddress CodePageTableAddress(int rom, int cp, int fontType) {
    if (rom < 0 || rom > kMaxRomSets || cp < 1 || cp > kMaxCodePages) return {};
    const QString row = PaddedRow(rom, CodePageRowBase + cp, 32);
    // Font type k reads characters 6k..6k+5 of the code page's row.
    return RegisteredAddress(row.mid(6 * (fontType & 3), 6));
}

bool IntlSlotAddress(int rom, int set, int slot, int fontType, RomAddress &out) {
    if (rom < 0 || rom > kMaxRomSets || set < 1 || set > kMaxIntlSets || slot < 0 || slot > 11) return false;
    // The row is cut to 288 characters and padded with zeros, so a short row reads as empty slots.
    // Each font type owns 72 characters, which is twelve six-digit slots. Example: font type 1,
    // slot 3 reads characters 90..95.
    const QString r = RomData[rom][IntlCharRowBase + set].left(288) + QString(288, '0');
    const QString six = r.mid(72 * (fontType & 3) + 6 * slot, 6);
    if (six == QLatin1String("000000")) return false;
    out = RegisteredAddress(six);
    return true;
}

bool CodePageCellAddress(const RomAddress &table, int first, int cell, int bytesPerGlyph, RomAddress &out) {
    if (!table.inImage() || cell < first) return false;
    // The sum is done in 64 bits, so a large cell offset cannot wrap before it is compared with
    // the image size.
    const std::uint64_t lin = std::uint64_t(table.linear()) + std::uint64_t(cell - first) * bytesPerGlyph;
    if (lin >= kImageBytes) return false;
    out = RomAddress::fromLinear(std::uint32_t(lin));
    return true;
}

std::vector<int> PaintCodePageCells(QImage &img, const RomAddress &table, int first, int last, int selCell,
                                    int layout, const GlyphGeom &g, const std::function<int(int)> &marks,
                                    const std::function<void(int)> &progress) {
    std::vector<int> drawn;
    drawn.reserve(std::max(last - first + 1, 0));
    // The loop also stops at the last table cell, so a range past 127 is cut.
    for (int c = first; c <= last && c < kTableCells; ++c) {
        if (progress) progress(c);
        RomAddress a;
        // Stepping past bank 31, page FFh ends the table: there is no glyph there.
        if (!CodePageCellAddress(table, first, c, g.bytes(), a)) break;
        // marks may be empty, which gives mark 0 to every cell.
        PaintFontCell(img, c, marks ? marks(c) : 0, c == selCell, ReadGlyphHex(a, g.bytes()), layout, g);
        drawn.push_back(c);
    }
    return drawn;
}

void DrawFontCell(int cell, int mark, const QString &glyphHex) {
    if (cell < 0 || cell >= kTableCells) return;
    Main *m = win();
    PaintFontCell(m->PicFont->surface(), cell, mark, cell == SelCell, glyphHex, GlyphLayout, GeomOf(FontType));
    // The cell is recorded in g_drawn so that TableCellDrawn accepts it after a single redraw too.
    g_drawn[cell] = true;
    m->PicFont->update();
}

bool TableCellDrawn(int cell) {
    if (cell < 0 || cell >= kTableCells || !g_drawn[cell]) return false;
    const QPoint o = CellOrigin(cell);
    // Besides g_drawn, the pixel just inside the box corner must differ from the background, so a
    // cell cleared since the last layout reads as undrawn.
    return win()->PicFont->point(o.x() + 1, o.y() + 1) != win()->PicFont->backColor().rgb();
}

void DrawCodePageTable() {
    Main *m = win();
    if (CurCodePage < 1 || CurCodePage > kMaxCodePages) return;
    const QString entry = CodePages[CurCodePage];

    setFontLabels();
    m->PrBar->setValue(0);
    m->PrBar->show();

    m->PicFont->clear();
    g_drawn.fill(false);
    // PicFont stays disabled from the clear until the new addresses and the selection are set.
    m->PicFont->setEnabled(false);
    setProgress(10);

    const CodeRange r = CodePageRange(entry);
    ShownCodePage = entry.mid(4);
    ShownRows = r.upper ? TableRows::UpperCodes : TableRows::LowerCodes;
    m->ShowTableHeads();

    setProgress(20);
    // Pending events run here, so the bar and the table heads can repaint before the cell loop.
    DoEvents();

    TableAdr = CodePageTableAddress(CurRom, CurCodePage, FontType);
    FirstCode = Byte(r.first);
    LastCode = Byte(r.last);
    GlyphAdr = TableAdr;
    // The first cell of the range starts selected, and GlyphAdr is the table's start, which is
    // that cell's glyph.
    SelCell = Byte(r.first);
    m->PicFont->setEnabled(true);

    const int cp = CurCodePage, ft = FontType;
    const std::vector<int> drawn = PaintCodePageCells(
        m->PicFont->surface(), TableAdr, r.first, r.last, SelCell, GlyphLayout, GeomOf(ft),
        [cp, ft](int c) { return int(GlyphMark[cp][c][ft]); }, [](int c) { setProgress(c / 2 + 30); });
    // Only the cells actually painted are recorded, because drawing stops early when an address
    // leaves the image.
    for (int c : drawn) g_drawn[c] = true;
    m->PicFont->update();

    enableTableCommands(true);
    closeProgress();
}

void DrawIntlCharTable() {
    Main *m = win();
    setFontLabels();
    m->PrBar->setValue(0);
    m->PrBar->show();

    const int page = std::min<int>(IntlPage, 2);
    // Pages 0 and 1 show eight sets each; page 2 shows four.
    const int rows = page == 2 ? 4 : 8;
    ShownCodePage = QStringLiteral("International Character");
    ShownRows = TableRows::IntlSets;
    // Page 2 holds sets 17..20; its last four rows are empty.
    for (int r = 0; r < kTableRows; ++r) ShownSetNames[r] = r < rows ? IntlChars[page * 8 + r + 1] : QString();
    m->ShowTableHeads();

    m->PicFont->clear();
    g_drawn.fill(false);
    m->PicFont->setEnabled(false);
    setProgress(10);
    // kNoCell stays selected if no set has any slot, and then HasSelection is false.
    SelCell = kNoCell;

    bool any = false;
    for (int r = 0; r < rows; ++r) {
        const int s = page * 8 + r + 1;
        setProgress(10 * r + 20);
        for (int k = 0; k < 12; ++k) {
            RomAddress a;
            // Slots registered as 000000 are skipped, and their cells stay undrawn.
            if (!IntlSlotAddress(CurRom, s, k, FontType, a)) continue;
            const int cell = 16 * r + k;
            // The first slot drawn, in row order, becomes the selection.
            if (!any) {
                SelCell = Byte(cell);
                GlyphAdr = a;
                any = true;
            }
            // IntlGlyphMark slots are 1-based, hence k + 1.
            DrawFontCell(cell, IntlGlyphMark[s][k + 1][FontType], ReadGlyphHex(a, BytesPerGlyph[FontType]));
        }
    }
    enableTableCommands(false);
    // PicFont stays disabled when no slot was drawn.
    if (any) m->PicFont->setEnabled(true);
    closeProgress();
}

void DrawShownTable() {
    if (CurCodePage != 0) DrawCodePageTable();
    else DrawIntlCharTable();
}

}  // namespace vx
