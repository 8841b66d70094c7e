// A dialog that stays open while its work runs (a transfer with the printer,
// a whole-area tool that lets events run): its close box, Escape, its Close
// or Cancel and the program's own close() and reject() are refused until the
// work has ended; then it closes as any dialog does.
#pragma once

#include <QCloseEvent>
#include <QDialog>

namespace vx {

class BusyDialog : public QDialog {
public:
    using QDialog::QDialog;

    // True while the work runs.
    virtual bool Busy() const = 0;

    void reject() override {
        if (!Busy()) QDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent *e) override {
        if (Busy()) {
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }
};

}  // namespace vx
