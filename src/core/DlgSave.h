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

// What Save as writes: the first character of the dialog's answer.
enum class SaveKind : char16_t {
    AllRomExceptCG = u'0',  // the whole ROM, Except CG Data checked
    AllRom = u'9',          // the whole ROM, Except CG Data cleared (the same range)
    CodePage = u'1',        // the shown code page as font source
    KanjiArea = u'2',       // the CG (Kanji) area, banks 8 to 31
    IntlChars = u'3',       // the international sets as font source
};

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
    void setKind(SaveKind k);
    void setStyle(int s);
};

}  // namespace vx
