// The ROM text change dialog: shows the ROM version (DlgParam "R") or the
// model name text stored in the image and writes a new one on Change.
#pragma once

#include "core/RomText.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace vx {

class DlgChgMR : public QDialog {
    Q_OBJECT
public:
    explicit DlgChgMR(QWidget *parent = nullptr);

    QLineEdit *TxtCurrent, *TxtNew;
    std::array<QLabel *, 3> LblComment{};
    QLabel *LblMaxLen;
    QPushButton *CmdChange, *CmdCancel;

    // The field being changed (AdrH, AdrM, AdrL and MaxLen).
    RomTextField Field;
    int MaxLen() const { return Field.length(); }
    // The text stored in the image when the dialog loaded.
    QString CurrentText;

    void Change();

private:
    QString loadedNewText_;
};

}  // namespace vx
