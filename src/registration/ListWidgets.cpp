#include "registration/ListWidgets.h"

#include "model/NameRule.h"

#include <QLineEdit>
#include <QListWidget>
#include <QValidator>

#include <algorithm>

namespace vx {

namespace {
class NoLineBreakValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override { return HoldsLineBreak(text) ? Invalid : Acceptable; }
};
}  // namespace

void KeepOneLineSelected(QListWidget *list) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        if (list->selectedItems().isEmpty() && list->currentItem()) list->currentItem()->setSelected(true);
    });
}

void LimitTypedLength(QLineEdit *box, int maxTyped) {
    box->setMaxLength(maxTyped);
    // The limit follows a long name down as it is shortened, so typing can
    // never take it past its length, nor a short name past maxTyped.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, maxTyped](const QString &text) {
        box->setMaxLength(std::max(maxTyped, int(text.size())));
    });
}

void ShowLimitedName(QLineEdit *box, int maxTyped, const QString &name) {
    box->setMaxLength(std::max(maxTyped, int(name.size())));
    box->setText(name);
}

void RefuseLineBreaks(QLineEdit *box) { box->setValidator(new NoLineBreakValidator(box)); }

}  // namespace vx
