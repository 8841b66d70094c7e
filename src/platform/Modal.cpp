#include "Modal.h"

#include <QDialog>

namespace vx::platform {

namespace {
ModalDriver &driver() {
    static ModalDriver d;
    return d;
}
}  // namespace

void SetModalDriver(ModalDriver d) { driver() = std::move(d); }
bool HasModalDriver() { return bool(driver()); }

void ShowModal(QDialog *dlg) {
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
