/*
 * Builds two arrow buttons that repeat while held and turns each click into a stepped signal, true
 * for the increasing arrow; resizeEvent splits the widget in half between them along its
 * orientation.
 */
#include "kanji/StepSpinner.h"

namespace vx {

StepSpinner::StepSpinner(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), orientation_(orientation), inc_(new QToolButton(this)), dec_(new QToolButton(this)) {
    const bool vertical = orientation == Qt::Vertical;
    inc_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    dec_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton *b : {inc_, dec_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(inc_, &QToolButton::clicked, this, [this] { emit stepped(true); });
    connect(dec_, &QToolButton::clicked, this, [this] { emit stepped(false); });
}

void StepSpinner::resizeEvent(QResizeEvent *) {
    const int w = width(), h = height();
    if (orientation_ == Qt::Vertical) {
        inc_->setGeometry(0, 0, w, h / 2);
        // The second half takes h - h / 2, so an odd size loses no pixel: for h = 21, inc gets 10
        // and dec 11.
        dec_->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        dec_->setGeometry(0, 0, w / 2, h);
        inc_->setGeometry(w / 2, 0, w - w / 2, h);
    }
}

}  // namespace vx
