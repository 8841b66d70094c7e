/*
 * Implements the dot-matrix model of the editor. EditGeomOf derives the edit geometry. DecodeDots
 * and EncodeDots convert between hex text and the 1-based matrix through the glyph codec
 * (DecodeGlyph, EncodeGlyph). The commands transform the 1..w x 1..h area in place, and each first
 * bounds w and h to the matrix. The drawing helpers paint the grid and preview images that the
 * dialog shows.
 */
#include "fonttable/DotEdit.h"

#include <QPainter>
#include <algorithm>

namespace vx {

EditGeom EditGeomOf(int f) {
    const GlyphGeom g = GeomOf(f);
    EditGeom e;
    // Widths and heights are capped at 16 and 32 so the 1-based indexes fit the matrix.
    e.w = std::clamp(g.w, 0, DotMatrix::kCols - 1);
    e.h = std::clamp(g.h, 0, DotMatrix::kRows - 1);
    e.xb = g.xb;
    e.yb = g.yb;
    e.layout = GlyphLayout;
    return e;
}

void DecodeDots(DotMatrix &m, const QString &hex, const EditGeom &g) {
    m.clear();
    const int n = g.bytes();
    if (n <= 0) return;
    QString digits = hex.left(2 * n);
    // Short text is padded with zeros: with N = 4, "AB" becomes "AB000000".
    if (digits.size() < 2 * n) digits += QString(2 * n - digits.size(), '0');
    const DotGrid grid = DecodeGlyph(HexToBytes(digits), g.layout, g.glyph());
    // The grid's 0-based cells move one place into the matrix, and any grid cells beyond 16 x 32
    // are dropped.
    const int cols = std::min(grid.cols, DotMatrix::kCols - 1);
    const int rows = std::min(grid.rows, DotMatrix::kRows - 1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (grid.at(x, y)) m(x + 1, y + 1) = 1;
}

QString EncodeDots(const DotMatrix &m, const EditGeom &g) {
    if (g.bytes() <= 0) return {};
    // Grid cells beyond the matrix stay as EmptyGrid made them.
    DotGrid grid = EmptyGrid(g.layout, g.glyph());
    const int cols = std::min(grid.cols, DotMatrix::kCols - 1);
    const int rows = std::min(grid.rows, DotMatrix::kRows - 1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) grid.set(x, y, m(x + 1, y + 1) != 0);
    return BytesToHex(EncodeGlyph(grid, g.layout, g.glyph()));
}

QString CopyDots(const DotMatrix &m, const EditGeom &g) {
    QString s = EncodeDots(m, g);
    // Short encodings are padded to 128 digits (64 bytes).
    if (s.size() < 128) s += QString(128 - s.size(), '0');
    return s;
}

void DeleteDots(DotMatrix &m) {
    for (int x = 1; x < DotMatrix::kCols; ++x)
        for (int y = 1; y < DotMatrix::kRows; ++y) m(x, y) = 0;
}

namespace {
// Keeps a command inside the matrix whatever the geometry says.
void bound(int &w, int &h) {
    w = std::clamp(w, 0, DotMatrix::kCols - 1);
    h = std::clamp(h, 0, DotMatrix::kRows - 1);
}
}  // namespace

void ReverseDots(DotMatrix &m, int w, int h) {
    bound(w, h);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) m(x, y) = Byte(1 - m(x, y));
}

void InvertDots(DotMatrix &m, int w, int h) {
    bound(w, h);
    // Each dot in the upper half of the rows is swapped with its opposite. With an odd h, the
    // middle row is swapped only up to w/2, so no pair is swapped back. For example, with h = 3
    // and w = 2, rows 1 and 3 trade places reversed, then on row 2 only x = 1 swaps with x = 2.
    for (int y = 1; y <= h / 2; ++y)
        for (int x = 1; x <= w; ++x) std::swap(m(x, y), m(w + 1 - x, h + 1 - y));
    if (h % 2) {
        const int mid = (h + 1) / 2;
        for (int x = 1; x <= w / 2; ++x) std::swap(m(x, mid), m(w + 1 - x, mid));
    }
}

void HTurnDots(DotMatrix &m, int w, int h) {
    bound(w, h);
    for (int x = 1; x <= w / 2; ++x)
        for (int y = 1; y <= h; ++y) std::swap(m(x, y), m(w + 1 - x, y));
}

void VTurnDots(DotMatrix &m, int w, int h) {
    bound(w, h);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h / 2; ++y) std::swap(m(x, y), m(x, h + 1 - y));
}

// The shifts pass the dot that wraps through the scratch row or column 0.
void ShiftUp(DotMatrix &m, int w, int h) {
    bound(w, h);
    if (h < 1) return;
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) m(x, y - 1) = m(x, y);
    for (int x = 1; x <= w; ++x) m(x, h) = m(x, 0);
}

void ShiftDown(DotMatrix &m, int w, int h) {
    bound(w, h);
    if (h < 1) return;
    // Row h is saved in row 0 before it is overwritten; the downward loop then brings it to row 1.
    for (int x = 1; x <= w; ++x) m(x, 0) = m(x, h);
    for (int x = 1; x <= w; ++x)
        for (int y = h; y >= 1; --y) m(x, y) = m(x, y - 1);
}

void ShiftLeft(DotMatrix &m, int w, int h) {
    bound(w, h);
    if (w < 1) return;
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) m(x - 1, y) = m(x, y);
    for (int y = 1; y <= h; ++y) m(w, y) = m(0, y);
}

void ShiftRight(DotMatrix &m, int w, int h) {
    bound(w, h);
    if (w < 1) return;
    // Column w is saved in column 0 before the rightward loop overwrites it.
    for (int y = 1; y <= h; ++y) m(0, y) = m(w, y);
    for (int x = w; x >= 1; --x)
        for (int y = 1; y <= h; ++y) m(x, y) = m(x - 1, y);
}

std::vector<QPoint> HalfDotMarks(const DotMatrix &m, int w, int h) {
    bound(w, h);
    std::vector<QPoint> marks;
    for (int y = 1; y <= h; ++y) {
        bool skip = false;
        // skip drops the dot right after a mark, so pairs do not overlap. For example, with dots
        // 1..4 set, the marks fall at 2 and 4.
        for (int x = 1; x <= w - 1; ++x) {
            if (!skip && m(x, y) && m(x + 1, y)) {
                marks.emplace_back(x + 1, y);
                skip = true;
            } else {
                skip = false;
            }
        }
    }
    return marks;
}

QRect CellRect(int x, int y, int magX, int magY) {
    // A cell spans 10*mag pixels minus the grid lines, so x = 1 with magX 1 covers pixels 1..9.
    const int left = 10 * magX * (x - 1) + 1, top = 10 * magY * (y - 1) + 1;
    return QRect(QPoint(left, top), QPoint(10 * magX * x - 1, 10 * magY * y - 1));
}

void FillCell(QImage &grid, int x, int y, int magX, int magY, const QColor &c) {
    const QRect r = CellRect(x, y, magX, magY) & grid.rect();
    if (r.isEmpty()) return;
    // Images that are not 32-bit go through QPainter; 32-bit ones are filled row by row in place.
    if (grid.depth() != 32) {
        QPainter(&grid).fillRect(r, c);
        return;
    }
    const QRgb v = c.rgb();
    for (int py = r.top(); py <= r.bottom(); ++py) {
        auto *line = reinterpret_cast<QRgb *>(grid.scanLine(py));
        std::fill(line + r.left(), line + r.right() + 1, v);
    }
}

void DrawGrid(QImage &grid, const DotMatrix &m, int w, int h, int magX, int magY) {
    bound(w, h);
    // The green fill stays visible as the lines between the cells.
    grid.fill(kGridGreen);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y) FillCell(grid, x, y, magX, magY, m(x, y) ? kDotRed : kDotWhite);
}

void DrawPreview(QImage &pic, const DotMatrix &m, int w, int h, int magX, int magY) {
    bound(w, h);
    pic.fill(kDotWhite);
    const QRgb blue = kMarkBlue.rgb();
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y)
            if (m(x, y) && pic.valid(magX * x, magY * y)) pic.setPixel(magX * x, magY * y, blue);
}

}  // namespace vx
