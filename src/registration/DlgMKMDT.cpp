/*
 * Builds the fixed-size model step dialog and moves every choice on it through a ModelDataChoice
 * value. Choice() reads the widgets into a choice, helpers such as LoadChoiceFromSet,
 * ChooseDirection, CoupleAcross and CoupleDown change it, and ShowChoice writes it back with
 * signals blocked. The constructor fills the lists before it shows the opening choice, because
 * ShowChoice ticks list items that must already exist. Set checks the choice and the set name,
 * then writes the working set RomData[0], CurRom and DlgParam, clears DlgFlag and accepts.
 */
#include "registration/DlgMKMDT.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QFontDatabase>
#include <QSignalBlocker>

namespace vx {

namespace {

// Each caption is an 18-pixel-high PlainLabel placed at an absolute position, 90 pixels wide
// unless a width is given.
QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w = 90) {
    auto *l = new PlainLabel(text, parent);
    l->setGeometry(x, y, w, 18);
    return l;
}

// The lists start at the value first, so the index is value - first: with first = 1, the value 3
// selects index 2. The blocker keeps this selection from reaching any handler.
void selectValue(QComboBox *list, int value, int first) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(value - first);
}

// This is the inverse of selectValue, so both must be given the same first value for a list.
int valueOf(const QComboBox *list, int first) { return list->currentIndex() + first; }

// An empty list is left with no current row.
void makeCurrentFirst(QListWidget *list) {
    if (list->count() > 0) list->setCurrentRow(0);
}

}  // namespace

DlgMKMDT::DlgMKMDT(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Edit/Make ROM Data (Model)"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    caption(QStringLiteral("Edit ROM"), this, 12, 8);
    CboEditROM = new QComboBox(this);
    CboEditROM->setFont(fixed);
    CboEditROM->setGeometry(12, 26, 250, 26);
    CboSelModel = new QComboBox(this);
    CboSelModel->setFont(fixed);
    CboSelModel->setGeometry(12, 58, 250, 26);

    caption(QStringLiteral("ROM Size"), this, 280, 8);
    CboROMSize = new QComboBox(this);
    CboROMSize->setFont(fixed);
    CboROMSize->setGeometry(280, 26, 96, 26);
    ChkHalfDot = new QCheckBox(QStringLiteral("Half Dot"), this);
    ChkHalfDot->setGeometry(396, 26, 150, 24);
    ChkFlashMem = new QCheckBox(QStringLiteral("Flash Memory"), this);
    ChkFlashMem->setGeometry(396, 54, 150, 24);

    FraFontDirection = new QGroupBox(QStringLiteral("Font Direction"), this);
    FraFontDirection->setGeometry(12, 92, 250, 80);
    const char *const directions[4] = {"Up to Down", "Down to Up", "Left to Right", "Right to Left"};
    for (int i = 0; i < 4; ++i) {
        OptFontDirection[i] = new QRadioButton(QString::fromLatin1(directions[i]), FraFontDirection);
        OptFontDirection[i]->setGeometry(10 + (i / 2) * 120, 22 + (i % 2) * 26, 116, 24);
        // Each button passes its index in the order of directions, which is the direction number
        // ShowChoice selects with c.direction & 3.
        connect(OptFontDirection[i], &QRadioButton::clicked, this, [this, i] { DirectionChosen(i); });
    }

    caption(QStringLiteral("ROM File"), this, 280, 92);
    LblROMFile = new PlainLabel(this);
    LblROMFile->setGeometry(280, 112, 316, 26);
    LblROMFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblROMFile->setAutoFillBackground(true);
    QPalette white = LblROMFile->palette();
    white.setColor(QPalette::Window, Qt::white);
    LblROMFile->setPalette(white);
    CmdSelFile = new QPushButton(QStringLiteral("..."), this);
    CmdSelFile->setGeometry(602, 112, 34, 26);

    // One block per font type: its box, then the dots and bytes of width and
    // height.
    LblFontA = new PlainLabel(QStringLiteral("Font A"), this);
    for (int f = 0; f < 4; ++f) {
        // The font blocks are 158 pixels apart, so font type 2 starts at x = 12 + 316 = 328.
        const int x = 12 + f * 158;
        const int y = 184;
        // Font A's box has no text. LblFontA is placed beside it at x = 36, just past the box's
        // 22-pixel width.
        ChkSelFont[f] = new QCheckBox(f == 0 ? QString() : QStringLiteral("Font %1").arg(QChar('A' + f)), this);
        ChkSelFont[f]->setGeometry(x, y, f == 0 ? 22 : 100, 22);
        LblLabel[4 * f + 0] = caption(QStringLiteral("Width"), this, x + 40, y + 24, 56);
        LblLabel[4 * f + 1] = caption(QStringLiteral("Height"), this, x + 98, y + 24, 56);
        LblLabel[4 * f + 2] = caption(QStringLiteral("Dots"), this, x, y + 48, 38);
        LblLabel[4 * f + 3] = caption(QStringLiteral("Bytes"), this, x, y + 78, 38);
        auto list = [&](int first, int last, int lx, int ly) {
            auto *c = new QComboBox(this);
            c->setFont(fixed);
            c->addItems(SizeListItems(first, last));
            c->setGeometry(lx, ly, 56, 26);
            return c;
        };
        // Each dot list begins at its own minimum and each byte list at 1. Choice and ShowChoice
        // convert with the same first values.
        CboDotX[f] = list(kDotXMin, kDotXMax, x + 38, y + 44);
        CboDotY[f] = list(kDotYMin, kDotYMax, x + 96, y + 44);
        CboByteX[f] = list(1, kByteXMax, x + 38, y + 74);
        CboByteY[f] = list(1, kByteYMax, x + 96, y + 74);
        // Only the dot lists are connected. A chosen width or height couples its byte count, and
        // activated fires only when the user picks an item.
        connect(CboDotX[f], &QComboBox::activated, this, [this, f] { WidthChosen(f); });
        connect(CboDotY[f], &QComboBox::activated, this, [this, f] { HeightChosen(f); });
    }
    LblFontA->setGeometry(36, 186, 60, 18);
    // Font A is always part of a set.
    ChkSelFont[0]->setChecked(true);
    // Choice counts font type 0 as used whatever this box holds, and ShowChoice never changes it.
    ChkSelFont[0]->setEnabled(false);

    caption(QStringLiteral("Code Page"), this, 12, 294);
    LstCodePage = new QListWidget(this);
    LstCodePage->setFont(fixed);
    LstCodePage->setGeometry(12, 312, 400, 132);
    caption(QStringLiteral("I.N Code"), this, 424, 294);
    LstINChar = new QListWidget(this);
    LstINChar->setFont(fixed);
    LstINChar->setGeometry(424, 312, 212, 132);

    CmdSet = new QPushButton(QStringLiteral("Set"), this);
    CmdSet->setGeometry(452, 456, 88, 30);
    CmdClose = new QPushButton(QStringLiteral("Cancel"), this);
    CmdClose->setGeometry(548, 456, 88, 30);
    // With auto-default off, the Enter key does not press these buttons.
    for (QPushButton *b : {CmdSet, CmdClose, CmdSelFile}) b->setAutoDefault(false);
    connect(CmdSet, &QPushButton::clicked, this, &DlgMKMDT::Set);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdClose, nullptr);
    connect(CmdSelFile, &QPushButton::clicked, this, &DlgMKMDT::SelectFile);
    connect(CboEditROM, &QComboBox::activated, this, &DlgMKMDT::EditRomChosen);
    setFixedSize(648, 498);
    platform::PlaceOnFirstShow(this, parent ? parent->window() : nullptr);

    // Load: every opening starts from the same state.
    DlgFlag = true;
    fillLists();
    ShowChoice(OpeningChoice());
    {
        // The New File item is selected quietly, and EditRomChosen(0) is then called directly to
        // clear the loaded flags and show the model list.
        const QSignalBlocker block(CboEditROM);
        CboEditROM->setCurrentIndex(0);
    }
    EditRomChosen(0);
    // The ROM file starts empty at each opening, so Set passes an empty DlgParam unless a file is
    // picked.
    romFile_.clear();
    LblROMFile->setText(romFile_);
    makeCurrentFirst(LstCodePage);
    makeCurrentFirst(LstINChar);
    if (CboSelModel->count() > 0) CboSelModel->setCurrentIndex(0);
}

void DlgMKMDT::fillLists() {
    CboROMSize->addItems(RomSizeListItems());
    // Item 0 is New File, so item n is set n, and EditRomChosen uses the position as the RomData
    // index.
    CboEditROM->addItem(QStringLiteral(" === New File ==="));
    const int sets = std::min<int>(RomCount, kMaxRomSets);
    for (int n = 1; n <= sets; ++n) CboEditROM->addItem(EditRomItem(RomData[n][SetNameRow]));
    auto addItem = [](QListWidget *list, const QString &text, int n) {
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The code page or set number is stored in UserRole because empty entries are skipped, so
        // a row's position differs from its number.
        item->setData(Qt::UserRole, n);
    };
    for (int n = 1; n <= kMaxCodePages; ++n)
        if (!CodePages[n].isEmpty()) addItem(LstCodePage, CodePageListItem(n, CodePages[n]), n);
    for (int n = 1; n <= kMaxIntlSets; ++n)
        if (!IntlChars[n].isEmpty()) addItem(LstINChar, IntlCharListItem(n, IntlChars[n]), n);
    const int models = std::min<int>(ModelCount, kMaxModels);
    // Models are numbered from 1 but the combo from 0, so Set adds 1 to the current index.
    for (int i = 1; i <= models; ++i) CboSelModel->addItem(' ' + ModelNameOf(Models[i]));
}

ModelDataChoice DlgMKMDT::Choice() const {
    ModelDataChoice c;
    c.editRom = CboEditROM->currentIndex();
    c.romSize = CboROMSize->currentIndex();
    c.halfDot = ChkHalfDot->isChecked();
    c.flash = ChkFlashMem->isChecked();
    c.direction = fontDir_;
    // Both flag arrays start from the loaded set's flags. Numbers that have no list item keep
    // those values, and listed numbers are overwritten by their ticks.
    c.codePage = loadedCodePages_;
    c.intlSet = loadedIntlSets_;
    for (int f = 0; f < 4; ++f) {
        FontSizeChoice &font = c.fonts[f];
        font.used = f == 0 || ChkSelFont[f]->isChecked();
        font.width = valueOf(CboDotX[f], kDotXMin);
        font.height = valueOf(CboDotY[f], kDotYMin);
        font.across = valueOf(CboByteX[f], 1);
        font.down = valueOf(CboByteY[f], 1);
    }
    for (int i = 0; i < LstCodePage->count(); ++i) {
        const QListWidgetItem *item = LstCodePage->item(i);
        c.codePage[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked;
    }
    for (int i = 0; i < LstINChar->count(); ++i) {
        const QListWidgetItem *item = LstINChar->item(i);
        c.intlSet[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked;
    }
    return c;
}

void DlgMKMDT::ShowChoice(const ModelDataChoice &c) {
    {
        const QSignalBlocker block(CboROMSize);
        CboROMSize->setCurrentIndex(c.romSize);
    }
    ChkHalfDot->setChecked(c.halfDot);
    ChkFlashMem->setChecked(c.flash);
    fontDir_ = c.direction;
    // The mask keeps the index within the four buttons.
    OptFontDirection[c.direction & 3]->setChecked(true);
    for (int f = 0; f < 4; ++f) {
        const FontSizeChoice &font = c.fonts[f];
        if (f > 0) ChkSelFont[f]->setChecked(font.used);
        selectValue(CboDotX[f], font.width, kDotXMin);
        selectValue(CboDotY[f], font.height, kDotYMin);
        selectValue(CboByteX[f], font.across, 1);
        selectValue(CboByteY[f], font.down, 1);
    }
    for (QListWidget *list : {LstCodePage, LstINChar}) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            const int n = item->data(Qt::UserRole).toInt();
            const bool ticked = list == LstCodePage ? c.codePage[n] : c.intlSet[n];
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void DlgMKMDT::EditRomChosen(int position) {
    // Set is disabled for New File once the edit list has reached kEditRomItemsFull items.
    CmdSet->setEnabled(!(position == 0 && CboEditROM->count() >= kEditRomItemsFull));
    if (position <= 0) {
        // For a new file only the loaded flags are cleared; the other widgets keep their current
        // values.
        loadedCodePages_.fill(false);
        loadedIntlSets_.fill(false);
        CboSelModel->show();
        return;
    }
    CboSelModel->hide();
    // Reading the widgets first gives LoadChoiceFromSet a full choice to overwrite from the set's
    // rows. Its code page and international flags are kept for Choice.
    ModelDataChoice c = Choice();
    LoadChoiceFromSet(c, position, RomData[position]);
    loadedCodePages_ = c.codePage;
    loadedIntlSets_ = c.intlSet;
    ShowChoice(c);
    makeCurrentFirst(LstCodePage);
    makeCurrentFirst(LstINChar);
}

void DlgMKMDT::DirectionChosen(int direction) {
    ModelDataChoice c = Choice();
    // The whole choice is shown again because ChooseDirection works on the full choice, not only
    // the direction.
    ChooseDirection(c, direction);
    ShowChoice(c);
}

void DlgMKMDT::WidthChosen(int font) {
    ModelDataChoice c = Choice();
    // Only the byte count across is rewritten, coupled to the chosen width under the current
    // direction.
    CoupleAcross(c.fonts[font], fontDir_);
    selectValue(CboByteX[font], c.fonts[font].across, 1);
}

void DlgMKMDT::HeightChosen(int font) {
    ModelDataChoice c = Choice();
    CoupleDown(c.fonts[font], fontDir_);
    selectValue(CboByteY[font], c.fonts[font].down, 1);
}

void DlgMKMDT::SelectFile() {
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Select ROM File");
    req.filter = QStringLiteral("ROM File (*.hex)|*.hex");
    // The dialog opens in the current ROM file's place when one is set.
    if (!romFile_.isEmpty()) CommonDlgInitDir = romFile_;
    req.initDir = CommonDlgInitDir;
    const platform::FileDialogResult r = platform::CommonDlg(req);
    // A cancelled dialog or an empty path keeps the previous file.
    if (!r.ok || r.path.isEmpty()) return;
    romFile_ = r.path;
    LblROMFile->setText(romFile_);
    CommonDlgInitDir = r.path;
}

void DlgMKMDT::Set() {
    const ModelDataChoice c = Choice();
    const QString refusal = FontSizeRefusal(c);
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("ERROR!"));
        return;
    }
    // An empty model list gives index -1, so model is 0 and the model name is empty.
    const int model = CboSelModel->currentIndex() + 1;
    const QString modelName = model >= 1 && model <= kMaxModels ? ModelNameOf(Models[model]) : QString();
    // A positive editRom means set editRom is being reworked, and 0 means a new set.
    const RomSetRows *reworked = c.editRom > 0 ? &RomData[c.editRom] : nullptr;
    const QString nameRefusal = SetNameRefusal(modelName, reworked);
    if (!nameRefusal.isEmpty()) {
        platform::MsgBox(nameRefusal, platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("ERROR!"));
        return;
    }
    // CurRom receives the edited set's number, 0 for a new set.
    CurRom = Byte(c.editRom);
    RomData[0] = BuildWorkingSet(c, modelName, reworked);
    // DlgParam carries the chosen ROM file path, possibly empty, out of the dialog.
    DlgParam = romFile_;
    DlgFlag = false;
    accept();
}

}  // namespace vx
