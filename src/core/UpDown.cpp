/*
 * Implements the arrow-button spinner. Both tool buttons auto-repeat while held and call pressUp
 * or pressDown, which move the value and emit changed. setValueQuietly is where the value is
 * clamped into min_..max_, and both setValue and setRange go through it.
 */
#include "core/UpDown.h"

#include <algorithm>

namespace vx {

UpDown::UpDown(QWidget *parent, int min, int max, Kind kind, bool horizontal)
    : QWidget(parent), min_(min), max_(std::max(min, max)), value_(min), kind_(kind) {
    UpButton = new QToolButton(this);
    DownButton = new QToolButton(this);
    UpButton->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    DownButton->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton *b : {UpButton, DownButton}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(UpButton, &QToolButton::clicked, this, [this] { pressUp(); });
    connect(DownButton, &QToolButton::clicked, this, [this] { pressDown(); });
    horizontal_ = horizontal;
}

void UpDown::resizeEvent(QResizeEvent *) {
    const int w = width(), h = height();
    if (horizontal_) {
        DownButton->setGeometry(0, 0, w / 2, h);
        // The right half takes the odd pixel: width 25 gives down 0..11 and up 12..24.
        UpButton->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        UpButton->setGeometry(0, 0, w, h / 2);
        DownButton->setGeometry(0, h / 2, w, h - h / 2);
    }
}

void UpDown::setValueQuietly(int v) { value_ = std::clamp(v, min_, max_); }

void UpDown::setValue(int v) {
    const int old = value_;
    setValueQuietly(v);
    if (value_ != old) emit changed();
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    setValueQuietly(value_);
}

void UpDown::pressUp() {
    if (!isEnabled()) return;
    if (kind_ == Kind::Step) {
        // A step spinner sets 1, or max_ if that is below 1, and emits changed even when the value
        // does not move.
        value_ = std::min(1, max_);
        emit changed();
        return;
    }
    // A digit spinner stops at the ends without signalling.
    if (value_ < max_) setValue(value_ + 1);
}

void UpDown::pressDown() {
    if (!isEnabled()) return;
    if (kind_ == Kind::Step) {
        value_ = min_;
        emit changed();
        return;
    }
    if (value_ > min_) setValue(value_ - 1);
}

}  // namespace vx
