/*
 * Runs the save dialog. Two radio groups choose the kind of data and the data style, and the
 * choice is kept in DlgParam as two characters: the SaveKind value at [0] and the style digit at
 * [1]. The constructor disables the kinds the open ROM cannot provide, and OptKindDataClick
 * enables only the styles that kind allows. Save sets DlgFlag to false; Cancel leaves it true.
 */
#include "core/DlgSave.h"

#include "core/DialogKeys.h"
#include "core/SharedData.h"

namespace vx {

DlgSave::DlgSave(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save the data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    FraKind = new QGroupBox(QStringLiteral("Kind of Data"), this);
    FraKind->setGeometry(10, 8, 200, 178);
    // The index of each kind is its button id, which OptKindDataClick switches on.
    const char *kinds[4] = {"All ROM Data", "Selected Code Page", "CG (Kanji) Data", "Selected I/N char"};
    auto *kindGroup = new QButtonGroup(this);
    // The gap at y 48 leaves room for Except CG Data under All ROM Data.
    const int kindY[4] = {24, 76, 108, 140};
    for (int i = 0; i < 4; ++i) {
        OptKindData[i] = new QRadioButton(QString::fromLatin1(kinds[i]), FraKind);
        OptKindData[i]->setGeometry(12, kindY[i], 180, 24);
        kindGroup->addButton(OptKindData[i], i);
    }
    ChkExceptCG = new QCheckBox(QStringLiteral("Except CG Data"), FraKind);
    ChkExceptCG->setGeometry(32, 48, 160, 24);

    FraStyle = new QGroupBox(QStringLiteral("Data Style"), this);
    FraStyle->setGeometry(220, 8, 220, 178);
    // A style's index becomes its digit in DlgParam: Binary Style, index 4, is stored as '4'.
    const char *styles[5] = {"Motorola Style (Hex)", "db 000h, 000h ...", ".data.b  h'00, h'00 ...",
                             "Hex decimal Dump", "Binary Style (Bin)"};
    auto *styleGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        OptDataStyle[i] = new QRadioButton(QString::fromLatin1(styles[i]), FraStyle);
        OptDataStyle[i]->setGeometry(12, 24 + 30 * i, 200, 24);
        styleGroup->addButton(OptDataStyle[i], i);
    }
    CmdSave = new QPushButton(QStringLiteral("Save"), this);
    CmdSave->setGeometry(240, 196, 96, 28);
    CmdSave->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(344, 196, 96, 28);
    setFixedSize(450, 234);

    // The form's design state: All ROM Data, Except CG Data, Motorola Style.
    OptKindData[0]->setChecked(true);
    ChkExceptCG->setChecked(true);
    OptDataStyle[0]->setChecked(true);

    // Load.
    if (RomFileName.isEmpty()) OptKindData[0]->setEnabled(false);
    // Code page 0 allows only Selected I/N char and any other page only Selected Code Page, so
    // exactly one of kinds 1 and 3 is enabled.
    if (CurCodePage != 0) OptKindData[3]->setEnabled(false);
    else OptKindData[1]->setEnabled(false);
    // A CurRom above kMaxRomSets uses default flags. Only a set with size digit 8 and flash offers
    // the CG kind, and it disables Except CG Data instead.
    const RomSetFlags flags = CurRom <= kMaxRomSets ? DecodeFlagsRow(RomData[CurRom][FlagsRow]) : RomSetFlags{};
    if (flags.sizeDigit == 8 && flags.flash) ChkExceptCG->setEnabled(false);
    else OptKindData[2]->setEnabled(false);
    // The hex and dump styles start disabled, as All ROM Data allows only Motorola or Binary.
    for (int i = 1; i <= 3; ++i) OptDataStyle[i]->setEnabled(false);
    DlgFlag = true;
    // DlgParam starts as "00" so both characters exist before setKind and setStyle overwrite them.
    DlgParam = QStringLiteral("00");

    connect(kindGroup, &QButtonGroup::idClicked, this, &DlgSave::OptKindDataClick);
    connect(styleGroup, &QButtonGroup::idClicked, this, &DlgSave::OptDataStyleClick);
    connect(ChkExceptCG, &QCheckBox::clicked, this, &DlgSave::ChkExceptCGClick);
    connect(CmdSave, &QPushButton::clicked, this, &DlgSave::CmdSaveClick);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdCancel, CmdSave);

    // Without an open ROM file All ROM Data cannot be chosen: start from the
    // first kind that can, so Save never answers with a disabled choice.
    if (!OptKindData[0]->isEnabled()) {
        // Kinds 1 and 3 are tried before 2; since one of them is always enabled, the loop stops
        // there.
        for (int i : {1, 3, 2})
            if (OptKindData[i]->isEnabled()) {
                OptKindDataClick(i);
                break;
            }
    }
}

// Restores two characters if DlgParam is too short, then stores the SaveKind value as the
// character code at [0].
void DlgSave::setKind(SaveKind k) {
    if (DlgParam.size() < 2) DlgParam = QStringLiteral("00");
    DlgParam[0] = QChar(char16_t(k));
}

// Stores the style as a digit: styles 0..4 become '0'..'4'.
void DlgSave::setStyle(int s) {
    if (DlgParam.size() < 2) DlgParam = QStringLiteral("00");
    DlgParam[1] = QChar('0' + s);
}

void DlgSave::OptKindDataClick(int index) {
    // The button is checked here because the constructor also calls this without a click.
    OptKindData[index]->setChecked(true);
    switch (index) {
    case 0: {
        const bool except = ChkExceptCG->isChecked();
        setKind(except ? SaveKind::AllRomExceptCG : SaveKind::AllRom);
        // Binary Style is allowed for all ROM data only when CG data is left out, and Motorola is
        // chosen again.
        OptDataStyle[4]->setEnabled(except);
        for (int i = 1; i <= 3; ++i) OptDataStyle[i]->setEnabled(false);
        OptDataStyle[0]->setEnabled(true);
        OptDataStyle[0]->setChecked(true);
        OptDataStyleClick(0);
        break;
    }
    case 1:
    case 3:
        // A code page or I/N char allows styles 0 to 3; a checked Binary is moved to Motorola
        // before it is disabled.
        setKind(index == 1 ? SaveKind::CodePage : SaveKind::IntlChars);
        for (int i = 0; i <= 3; ++i) OptDataStyle[i]->setEnabled(true);
        if (OptDataStyle[4]->isChecked()) {
            OptDataStyle[0]->setChecked(true);
            OptDataStyleClick(0);
        }
        OptDataStyle[4]->setEnabled(false);
        break;
    case 2:
        // CG data can be saved only in Motorola style.
        setKind(SaveKind::KanjiArea);
        OptDataStyle[0]->setEnabled(true);
        OptDataStyle[0]->setChecked(true);
        OptDataStyleClick(0);
        for (int i = 1; i <= 4; ++i) OptDataStyle[i]->setEnabled(false);
        break;
    default:
        break;
    }
}

void DlgSave::OptDataStyleClick(int index) {
    // The style button is checked and its digit is written into DlgParam.
    OptDataStyle[index]->setChecked(true);
    setStyle(index);
}

void DlgSave::ChkExceptCGClick() {
    // The checkbox changes the kind only while All ROM Data is chosen.
    if (!OptKindData[0]->isChecked()) return;
    setKind(ChkExceptCG->isChecked() ? SaveKind::AllRomExceptCG : SaveKind::AllRom);
}

void DlgSave::CmdSaveClick() {
    // DlgFlag set to false tells the caller to save with DlgParam.
    DlgFlag = false;
    accept();
}

}  // namespace vx
