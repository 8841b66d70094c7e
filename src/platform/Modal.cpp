#include "Modal.h"

#include <QDialog>

namespace vx::platform {

namespace {
ModalDriver &driver() {
    static ModalDriver d;
    return d;
}
OpenGate &gate() {
    static OpenGate g;
    return g;
}
}  // namespace

void SetOpenGate(OpenGate g) { gate() = std::move(g); }
bool MayOpenWindow() { return !gate() || gate()(); }

void SetModalDriver(ModalDriver d) { driver() = std::move(d); }
bool HasModalDriver() { return bool(driver()); }

void ShowModal(QDialog *dlg) {
    if (!MayOpenWindow()) return;
    if (driver()) {
        dlg->setModal(true);
        dlg->show();
        driver()(dlg);
        if (dlg->isVisible()) dlg->hide();
        return;
    }
    dlg->exec();
}

}  // namespace vx::platform
