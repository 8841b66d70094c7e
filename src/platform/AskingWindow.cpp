#include "AskingWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vx::platform {

namespace {
QPointer<QWidget> &mainWindow() {
    static QPointer<QWidget> w;
    return w;
}

QWidget *Shown(QWidget *w) {
    if (!w) return nullptr;
    w = w->window();
    return w->isVisible() && !w->isMinimized() ? w : nullptr;
}
}  // namespace

void SetMainWindow(QWidget *window) { mainWindow() = window; }

QWidget *AskingWindow() {
    QWidget *const candidates[] = {QApplication::activeModalWidget(), QApplication::activeWindow(),
                                   mainWindow().data()};
    for (QWidget *w : candidates)
        if (QWidget *shown = Shown(w)) return shown;
    // The user has iconified the program: the window asking comes back, so
    // that the question comes up in sight over it (a window manager keeps a
    // window's transients iconified with it).
    for (QWidget *w : candidates) {
        if (!w || !w->window()->isVisible()) continue;
        w = w->window();
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        return w;
    }
    return nullptr;
}

void StandOver(QWidget *window, QWidget *owner) {
    if (!window || !owner) return;
    owner = owner->window();
    if (owner == window->window()) return;
    // The window system's window of each: the box's is made now, ahead of
    // its show, so that the show announces the owner.
    window->winId();
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = owner->windowHandle();
    if (handle && ownerHandle) handle->setTransientParent(ownerHandle);
}

NormalPointer::NormalPointer() {
    if (!QApplication::overrideCursor()) return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    pushed_ = true;
}

NormalPointer::~NormalPointer() {
    // The operation may have dropped its hourglass meanwhile, with ours.
    if (pushed_ && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace vx::platform
