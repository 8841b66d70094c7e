/*
 * Keeps everything drawn in an RGB32 image the size of the widget and paints the widget from that
 * image, so drawn pixels stay readable through point(). Mouse presses, moves, releases and
 * double-clicks are passed on as signals with integer widget coordinates.
 */
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace vx {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(back_);
}

void PictureBox::setSurfaceSize(const QSize &s) {
    if (s == image_.size()) return;
    // The old pixels stay at the top-left and any new area takes the background colour; an empty
    // size still gives a 1×1 image, so growing from 100×50 to 120×60 keeps the 100×50 block.
    QImage n(s.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    n.fill(back_);
    QPainter p(&n);
    p.drawImage(0, 0, image_);
    image_ = n;
}

void PictureBox::resizeEvent(QResizeEvent *) { setSurfaceSize(size()); }

void PictureBox::clear() {
    image_.fill(back_);
    update();
}

QRgb PictureBox::point(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return back_.rgb();
    return image_.pixel(x, y);
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::mousePressEvent(QMouseEvent *e) {
    emit mouseDown(e->button(), int(e->position().x()), int(e->position().y()));
}
void PictureBox::mouseMoveEvent(QMouseEvent *e) {
    emit mouseMove(e->buttons(), int(e->position().x()), int(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent *e) {
    emit mouseUp(e->button(), int(e->position().x()), int(e->position().y()));
}
void PictureBox::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

}  // namespace vx
