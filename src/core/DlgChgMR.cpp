#include "core/DlgChgMR.h"

#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"

#include <QValidator>

namespace vx {

namespace {
// The image holds one byte per character: refuse what Latin-1 cannot hold.
class Latin1Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        for (QChar c : input)
            if (c.unicode() > 0xFF) return Invalid;
        return Acceptable;
    }
};
}  // namespace

DlgChgMR::DlgChgMR(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    const char *comments[3] = {"Current", "New", "Max Length"};
    for (int i = 0; i < 3; ++i) {
        LblComment[i] = new PlainLabel(QString::fromLatin1(comments[i]), this);
        LblComment[i]->setGeometry(12, 14 + 30 * i, 80, 20);
    }
    TxtCurrent = new QLineEdit(this);
    TxtCurrent->setGeometry(96, 12, 200, 24);
    TxtCurrent->setReadOnly(true);
    QPalette p = TxtCurrent->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    TxtCurrent->setPalette(p);
    TxtNew = new QLineEdit(this);
    TxtNew->setGeometry(96, 42, 200, 24);
    TxtNew->setValidator(new Latin1Validator(TxtNew));
    LblMaxLen = new PlainLabel(this);
    LblMaxLen->setGeometry(96, 74, 120, 20);
    CmdChange = new QPushButton(QStringLiteral("Change"), this);
    CmdChange->setGeometry(96, 104, 96, 28);
    CmdChange->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(200, 104, 96, 28);
    connect(CmdChange, &QPushButton::clicked, this, &DlgChgMR::Change);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdCancel, CmdChange);
    setFixedSize(310, 144);

    // Load.
    DlgFlag = true;
    const bool version = DlgParam == QLatin1String("R");
    setWindowTitle(version ? QStringLiteral("Chage ROM Version") : QStringLiteral("Chage Model Name"));
    Field = RomTextFieldOf(CurRom, version);
    // A field near the end of the image keeps only the bytes that exist.
    TxtNew->setMaxLength(std::max(MaxLen(), 1));
    CurrentText = RomTextOf(StoredRomText(Field), MaxLen());
    TxtCurrent->setText(CurrentText);
    TxtNew->setText(CurrentText);
    loadedNewText_ = TxtNew->text();
    LblMaxLen->setText(QStringLiteral(" %1 bytes").arg(MaxLen()));
    // The dialog opens ready for the new text: what the user types at once
    // replaces the text shown.
    TxtNew->setFocus();
    TxtNew->selectAll();
}

void DlgChgMR::Change() {
    // An untouched box stands for the stored text exactly, whatever the
    // widget made of bytes such as 00h.
    const QString text = TxtNew->text() == loadedNewText_ ? CurrentText : TxtNew->text();
    DlgParam = FillRomText(text);
    if (ChangeRomText(Field, text)) DlgFlag = false;
    accept();
}

}  // namespace vx
