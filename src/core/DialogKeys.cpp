#include "core/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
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

// Claims Escape's shortcut pass for an open popup (a combo box's list, a
// menu, a completer): the popup closes on the key press that follows, and no
// window shortcut acts on the same key. A combo box's list hides itself
// while the toolkit asks whether the key is claimed; without the claim the
// dialog below would then be the active window, and its Escape shortcut
// would match the very key that closed the list.
class PopupEscapeClaim : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() != QEvent::ShortcutOverride) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Escape) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window()->windowType() == Qt::Popup) k->accept();
        return false;  // the popup still sees the key as before
    }
};

void ClaimPopupEscape() {
    static PopupEscapeClaim *claim = [] {
        auto *c = new PopupEscapeClaim;
        qApp->installEventFilter(c);
        return c;
    }();
    (void)claim;
}

}  // namespace

void SetDialogKeys(QDialog *dialog, QAbstractButton *escapeButton, QAbstractButton *enterButton) {
    ClaimPopupEscape();
    dialog->installEventFilter(new DialogKeyFilter(dialog, escapeButton, enterButton));
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    escape->setContext(Qt::WindowShortcut);
    escape->setAutoRepeat(false);
    QPointer<QAbstractButton> button(escapeButton);
    QObject::connect(escape, &QShortcut::activated, dialog, [button] { PressIfOffered(button); });
}

}  // namespace vx
