// The first step of the ROM data set maker, "Edit/Make ROM Data (Model)": a
// registered set to rework or a model for a new one, the ROM size and flags,
// the font direction, each font type's size in dots and bytes, the code pages
// and international sets, and the ROM file to examine. Set writes all of it
// into the working set (RomData set 0); DlgFlag stays true unless Set ran.
#pragma once

#include "registration/ModelDataStep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vx {

class DlgMKMDT : public QDialog {
    Q_OBJECT
public:
    explicit DlgMKMDT(QWidget *parent = nullptr);

    QComboBox *CboROMSize, *CboEditROM, *CboSelModel;
    QCheckBox *ChkHalfDot, *ChkFlashMem;
    QGroupBox *FraFontDirection;
    std::array<QRadioButton *, 4> OptFontDirection{};
    QLabel *LblROMFile;
    QPushButton *CmdSelFile;
    QListWidget *LstCodePage, *LstINChar;
    QLabel *LblFontA;
    std::array<QCheckBox *, 4> ChkSelFont{};
    std::array<QComboBox *, 4> CboDotX{}, CboDotY{}, CboByteX{}, CboByteY{};
    std::array<QLabel *, 16> LblLabel{};
    QPushButton *CmdClose, *CmdSet;

    // The selected font direction; it decides how the byte lists follow the
    // dot lists.
    int FontDir() const { return fontDir_; }

    // What the controls hold, and the reverse.
    ModelDataChoice Choice() const;
    void ShowChoice(const ModelDataChoice &c);

    void EditRomChosen(int position);
    void DirectionChosen(int direction);
    void WidthChosen(int font);
    void HeightChosen(int font);
    void SelectFile();
    void Set();

private:
    void fillLists();
    int fontDir_ = UpToDown;
    // The ROM file chosen to examine in the second step, "" for none;
    // LblROMFile shows it.
    QString romFile_;
    // The code pages and international sets of the chosen set: the lists
    // show only the registered ones, and a set's presence of one that is not
    // registered is kept as the set holds it.
    std::array<bool, kMaxCodePages + 1> loadedCodePages_{};
    std::array<bool, kMaxIntlSets + 1> loadedIntlSets_{};
};

}  // namespace vx
