// The close box of a window (and Alt+F4): the window system asks the window
// to close, and the toolkit hands it a spontaneous close event, which the
// application's event filters see first.
#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace vxtest {

// Returns whether the window agreed to close.
inline bool PressCloseBox(QWidget *window) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(window, &e);
    return e.isAccepted();
}

}  // namespace vxtest
