#include "Modal.h"

#include "AskingWindow.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QtDebug>

namespace vx::platform {

namespace {

struct Hooks {
    ModalDriver driver;
    ModalLeftOpenHook leftOpen;
    ModalLoopWatch watch;
};
Hooks &hooks() {
    static Hooks h;
    return h;
}

OpenGate &gate() {
    static OpenGate g;
    return g;
}

// Calls the driver on a dialog whose loop runs, then closes what it left
// open. The driver is copied first: it may replace itself while it runs.
void Drive(QDialog *dlg) {
    const ModalDriver driver = hooks().driver;
    QPointer<QDialog> alive(dlg);
    if (driver) driver(dlg);
    if (!alive || !alive->isVisible()) return;
    const QString name = ModalDialogName(alive);
    if (hooks().leftOpen) hooks().leftOpen(name);
    else qWarning().noquote() << "modal dialog left open by its driver:" << name;
    // Closed as a user would close it; a dialog that refuses (it asks first,
    // or holds a command) is hidden, which ends its loop as well.
    alive->reject();
    if (alive && alive->isVisible()) alive->hide();
}

// Waits, inside the dialog's loop, for the dialog to become the active
// window (the window system hands it the activation after the show), then
// posts the driver so that it runs from the loop itself.
class DriverStart : public QObject {
public:
    DriverStart(QDialog *dlg, std::shared_ptr<bool> looping) : QObject(dlg), dlg_(dlg), looping_(std::move(looping)) {}
    void start() {
        if (!*looping_ || !dlg_->isVisible()) return deleteLater();
        if (dlg_->isActiveWindow()) return post();
        dlg_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == dlg_ && e->type() == QEvent::WindowActivate) {
            dlg_->removeEventFilter(this);
            post();
        }
        return false;
    }

private:
    void post() {
        QTimer::singleShot(0, dlg_, [dlg = dlg_, looping = looping_] {
            if (*looping && dlg->isVisible()) Drive(dlg);
        });
        deleteLater();
    }
    QDialog *dlg_;
    std::shared_ptr<bool> looping_;
};

}  // namespace

void SetOpenGate(OpenGate g) { gate() = std::move(g); }
bool MayOpenWindow() { return !gate() || gate()(); }

void SetModalDriver(ModalDriver d) { hooks().driver = std::move(d); }
void SetModalLeftOpenHook(ModalLeftOpenHook hook) { hooks().leftOpen = std::move(hook); }
void SetModalLoopWatch(ModalLoopWatch watch) { hooks().watch = std::move(watch); }

QString ModalDialogName(const QDialog *dlg) {
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dlg->metaObject()->className()), dlg->windowTitle());
}

void ShowModal(QDialog *dlg) {
    if (!MayOpenWindow()) return;
    if (!hooks().driver) {
        ExecModal(dlg);
        return;
    }
    // Posted before exec() shows the dialog, so it is first delivered by the
    // dialog's own loop.
    auto looping = std::make_shared<bool>(true);
    auto *start = new DriverStart(dlg, looping);
    QTimer::singleShot(0, start, [start] { start->start(); });
    const std::shared_ptr<void> watch = hooks().watch ? hooks().watch(ModalDialogName(dlg)) : nullptr;
    ExecModal(dlg);
    *looping = false;
}

}  // namespace vx::platform
