/*
 * Takes Enter, and Escape when no button is bound to it, only when no modifier other than the
 * keypad one is held, and accepts the event so the dialog's default handling never sees it.
 */
#include "printerlink/DialogKeys.h"

#include <QKeyEvent>

namespace vx {

bool SwallowUnboundKey(QKeyEvent *e, bool escapeBound) {
    if (e->modifiers() & ~(Qt::KeypadModifier)) return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: break;
    case Qt::Key_Escape:
        if (escapeBound) return false;
        break;
    default: return false;
    }
    e->accept();
    return true;
}

}  // namespace vx
