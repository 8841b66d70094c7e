/*
 * Renders the Kanji editor's dot grids into PictureBox surfaces by writing pixels directly.
 * DrawCGGrid clears both pictures and lays green grid lines every 10 pixels. Then, for each set
 * dot, it stamps a blue circle on the edit picture and sets one pixel in the text colour on the
 * preview.
 */
#include "kanji/CGDraw.h"

#include <QPainter>
#include <vector>

namespace vx {

namespace {
constexpr QRgb kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// The pixels of a filled circle of radius 3 around its centre, as the
// raster engine draws it; rendered once and then set directly, which is
// many times faster than a painter call per dot.
const std::vector<QPoint> &DotStamp() {
    // Built on first use: a circle of radius 3 is drawn at (7, 7) on a white 15x15 image, and
    // every non-white pixel becomes an offset from that centre.
    static const std::vector<QPoint> stamp = [] {
        QImage img(15, 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawEllipse(QPoint(7, 7), 3, 3);
        }
        std::vector<QPoint> pts;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) pts.emplace_back(x - 7, y - 7);
        return pts;
    }();
    return stamp;
}

inline void SetPixel(QImage &img, int x, int y, QRgb c) {
    // Coordinates outside the image are dropped. The write assumes a 32-bit pixel format.
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
}
}  // namespace

void DrawCGDot(QImage &img, int dx, int dy, QRgb c) {
    // Example: dot (2, 1) is centred at (26, 16), between the grid lines at x 21 and 31 and at y
    // 11 and 21.
    const int cx = 10 * dx + 6, cy = 10 * dy + 6;
    for (const QPoint &p : DotStamp()) SetPixel(img, cx + p.x(), cy + p.y(), c);
}

QRgb CGPreviewInk(const QWidget *preview) {
    return preview->palette().color(QPalette::Normal, QPalette::WindowText).rgb();
}

void DrawCGGrid(PictureBox *pic, PictureBox *preview, const CGGrid &g, int n) {
    QImage &img = pic->surface();
    QImage &pre = preview->surface();
    img.fill(Qt::white);
    pre.fill(Qt::white);
    // For n = 24 the lines lie at 1, 11, …, 241, and each runs from 0 to 241.
    const int end = 10 * n + 1;
    for (int i = 0; i <= n; ++i) {
        const int at = 10 * i + 1;
        for (int t = 0; t <= end; ++t) {
            SetPixel(img, at, t, kGreen);
            SetPixel(img, t, at, kGreen);
        }
    }
    const QRgb text = CGPreviewInk(preview);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (g[std::size_t(x)][std::size_t(y)]) {
                DrawCGDot(img, x, y, kBlue);
                // The preview shows the glyph at actual size, two pixels in from its corner.
                SetPixel(pre, x + 2, y + 2, text);
            }
    pic->update();
    preview->update();
}

}  // namespace vx
