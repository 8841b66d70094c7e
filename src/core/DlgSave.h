// The save dialog of File > Save as: what to save (the kind) and in which
// style; the answer is the two characters kind, style in DlgParam.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vx {

class DlgSave : public QDialog {
    Q_OBJECT
public:
    explicit DlgSave(QWidget *parent = nullptr);

    QGroupBox *FraKind, *FraStyle;
    std::array<QRadioButton *, 4> OptKindData{};
    QCheckBox *ChkExceptCG;
    std::array<QRadioButton *, 5> OptDataStyle{};
    QPushButton *CmdSave, *CmdCancel;

    void OptKindDataClick(int index);
    void OptDataStyleClick(int index);
    void ChkExceptCGClick();
    void CmdSaveClick();

private:
    void setKind(QChar k);
    void setStyle(int s);
};

}  // namespace vx
