#include "core/DialogKeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace vx {

namespace {

void PressIfOffered(QAbstractButton *b) {
    if (b && b->isVisible() && b->isEnabled()) b->click();
}

// Takes the Enter and Escape presses that reach the dialog from its controls
// (none of which wanted them), so the toolkit's own dialog keys (Escape
// rejects, Enter presses whichever button it made the default) never act.
class DialogKeyFilter : public QObject {
public:
    DialogKeyFilter(QDialog *dialog, QAbstractButton *escape, QAbstractButton *enter)
        : QObject(dialog), escape_(escape), enter_(enter) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
        auto *k = static_cast<QKeyEvent *>(e);
        const bool plain = !(k->modifiers() & ~Qt::KeypadModifier);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (plain) PressIfOffered(enter_);
            break;
        case Qt::Key_Escape:
            if (plain) PressIfOffered(escape_);
            break;
        default: return QObject::eventFilter(watched, e);
        }
        k->accept();
        return true;
    }

private:
    QPointer<QAbstractButton> escape_, enter_;
};

}  // namespace

void SetDialogKeys(QDialog *dialog, QAbstractButton *escapeButton, QAbstractButton *enterButton) {
    dialog->installEventFilter(new DialogKeyFilter(dialog, escapeButton, enterButton));
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    escape->setContext(Qt::WindowShortcut);
    escape->setAutoRepeat(false);
    QPointer<QAbstractButton> button(escapeButton);
    QObject::connect(escape, &QShortcut::activated, dialog, [button] { PressIfOffered(button); });
}

}  // namespace vx
