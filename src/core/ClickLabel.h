// A plain text label that reports clicks and double clicks. The first press
// of a double click arrives as a click, the second as the double click.
#pragma once

#include "core/PlainLabel.h"

#include <QMouseEvent>

namespace vx {

class ClickLabel : public PlainLabel {
    Q_OBJECT
public:
    using PlainLabel::PlainLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && isEnabled()) emit clicked();
        QLabel::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && isEnabled()) emit doubleClicked();
        QLabel::mouseDoubleClickEvent(e);
    }
};

}  // namespace vx
