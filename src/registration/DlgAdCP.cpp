/*
 * The modal editor for either the code page table or the international set table, chosen by
 * whether DlgParam is "CP" when the dialog is built. It keeps its own copy of the list lines in
 * lines_, fills the name box and code lists from the selected line, and replaces a line on Set
 * after the checks of CodePageList. The tables change only through File > Set or Set and Save.
 * DlgFlag is true after loading and after a successful save, false after each accepted Set, and
 * reject asks before closing while it is false.
 */
#include "registration/DlgAdCP.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "platform/Platform.h"
#include "registration/CodePageList.h"
#include "registration/ListWidgets.h"

#include <QFontDatabase>

namespace vx {

namespace {
using platform::Answer;
// Typing in the name box stops here; a longer registered name stays whole.
constexpr int kTypedNameLength = 32;
using platform::Buttons;
using platform::Icon;
}  // namespace

DlgAdCP::DlgAdCP(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    MenuBar = new QMenuBar(this);
    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileSet = MnuFile->addAction(QStringLiteral("&Set"));
    MnuFileSave = MnuFile->addAction(QStringLiteral("Set and S&ave"));
    MnuFileClose = MnuFile->addAction(QStringLiteral("&Close"));
    MenuBar->setGeometry(0, 0, 520, 24);

    // A fixed-pitch face keeps the codes and names of the lines in columns.
    LstData = new QListWidget(this);
    LstData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LstData->setSelectionMode(QAbstractItemView::SingleSelection);
    KeepOneLineSelected(LstData);
    LstData->setGeometry(12, 32, 320, 300);

    const char *codeCaptions[2] = {"Start", "End"};
    for (int i = 0; i < 2; ++i) {
        LblCode[i] = new PlainLabel(QString::fromLatin1(codeCaptions[i]), this);
        LblCode[i]->setGeometry(344 + 84 * i, 32, 76, 20);
    }
    CboCodeS = new QComboBox(this);
    CboCodeS->setGeometry(344, 54, 76, 24);
    CboCodeE = new QComboBox(this);
    CboCodeE->setGeometry(428, 54, 76, 24);
    TxtData = new QLineEdit(this);
    LimitTypedLength(TxtData, kTypedNameLength);
    TxtData->setGeometry(344, 90, 160, 24);
    CmdAdd = new QPushButton(QStringLiteral("Set"), this);
    CmdAdd->setGeometry(404, 124, 100, 28);

    LblMessage2 = new PlainLabel(QStringLiteral("'*' Changed          '  ' no change"), this);
    LblMessage2->setGeometry(12, 338, 500, 20);
    LblMessage = new PlainLabel(QStringLiteral("*Note:   Registered data in the data file can not be deleted."), this);
    LblMessage->setGeometry(12, 360, 500, 20);
    setFixedSize(520, 390);

    // currentRowChanged also fires on setCurrentRow, so the initial selection below fills the
    // fields through LstDataClick.
    connect(LstData, &QListWidget::currentRowChanged, this, [this] { LstDataClick(); });
    // activated fires only on a user's choice, not on setCurrentIndex, which is why LstDataClick
    // calls the click handlers itself.
    connect(CboCodeS, &QComboBox::activated, this, [this] { CboCodeSClick(); });
    connect(CboCodeE, &QComboBox::activated, this, [this] { CboCodeEClick(); });
    connect(CmdAdd, &QPushButton::clicked, this, [this] { CmdAddClick(); });
    // Enter in the name box sets the entry; Escape does nothing: the edits
    // are left only by Close, which asks.
    SetDialogKeys(this, nullptr, CmdAdd);
    connect(MnuFileSet, &QAction::triggered, this, [this] { MnuFileSetClick(); });
    connect(MnuFileSave, &QAction::triggered, this, [this] { MnuFileSaveClick(); });
    connect(MnuFileClose, &QAction::triggered, this, [this] { MnuFileCloseClick(); });

    // Load.
    if (LangJpn) {
        MnuFile->menuAction()->setText(QString::fromUtf8("ファイル(&F)"));
        MnuFileSet->setText(QString::fromUtf8("設定(&S)"));
        MnuFileSave->setText(QString::fromUtf8("設定及び保存(&A)"));
        MnuFileClose->setText(QString::fromUtf8("閉じる(&C)"));
    }
    // Any word other than "CP" opens the international set table.
    codePageMode_ = DlgParam == QLatin1String("CP");
    setWindowTitle(codePageMode_ ? QStringLiteral("Edit the Code page data")
                                 : QStringLiteral("Edit the International character data"));
    lines_ = codePageMode_ ? CodePageListLines() : IntlCharListLines();
    LstData->addItems(lines_);
    if (codePageMode_) {
        for (int k = 0; k < kCodeListCount; ++k) {
            CboCodeS->addItem(CodeListItem(k));
            CboCodeE->addItem(CodeListItem(k));
        }
        // The index is the code minus 20h, so 60h selects 80h and DFh selects FFh, giving a
        // default range of 80h..FFh.
        CboCodeS->setCurrentIndex(0x80 - kFirstListCode);
        CboCodeE->setCurrentIndex(0xFF - kFirstListCode);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(CboCodeS), static_cast<QWidget *>(CboCodeE),
                           static_cast<QWidget *>(LblCode[0]), static_cast<QWidget *>(LblCode[1])})
            w->hide();
    }
    // Selecting row 0 fills the fields from the first line; DlgFlag true marks that nothing is
    // edited yet.
    LstData->setCurrentRow(0);
    DlgFlag = true;
}

// An empty combo (index -1) reads as 20h.
int DlgAdCP::selectedCode(const QComboBox *cbo) const { return kFirstListCode + std::max(cbo->currentIndex(), 0); }

void DlgAdCP::LstDataClick() {
    const int row = LstData->currentRow();
    if (row < 0 || row >= lines_.size()) return;
    const QString &line = lines_[row];
    const ListLineFields f = codePageMode_ ? ParseCodePageLine(line) : ParseIntlCharLine(line);
    if (!f.registered) {
        // An empty entry: the code lists keep what they show.
        ShowLimitedName(TxtData, kTypedNameLength, QString());
        return;
    }
    if (codePageMode_) {
        CboCodeS->setCurrentIndex(f.first - kFirstListCode);
        // The setters emit no activated signal, so the follower rules run here. Setting the start
        // first may push the end up; the end is then set to its own value.
        CboCodeSClick();
        CboCodeE->setCurrentIndex(f.last - kFirstListCode);
        CboCodeEClick();
    }
    // Shown whole even beyond what may be typed, so Set keeps it.
    ShowLimitedName(TxtData, kTypedNameLength, f.name);
}

// The two lists never show a range that runs backwards: the other list
// follows the one just chosen.
void DlgAdCP::CboCodeSClick() {
    if (CboCodeS->currentIndex() > CboCodeE->currentIndex()) CboCodeE->setCurrentIndex(CboCodeS->currentIndex());
}

void DlgAdCP::CboCodeEClick() {
    if (CboCodeE->currentIndex() < CboCodeS->currentIndex()) CboCodeS->setCurrentIndex(CboCodeE->currentIndex());
}

void DlgAdCP::CmdAddClick() {
    const int row = LstData->currentRow();
    if (row < 0 || row >= lines_.size()) return;
    const QString name = TxtData->text().trimmed();
    const int first = selectedCode(CboCodeS), last = selectedCode(CboCodeE);
    const EntryCheck check = codePageMode_ ? CheckCodePageEntry(name, first, last) : CheckIntlCharEntry(name);
    // An empty name or a backward or 80h-crossing range is ignored without a message.
    if (check == EntryCheck::EmptyName || check == EntryCheck::BadRange) return;
    if (check == EntryCheck::BadName) {
        platform::MsgBox(NameRefusal(codePageMode_ ? NameKind::CodePage : NameKind::IntlSet), Buttons::Ok,
                         Icon::Information, NameRefusalTitle());
        return;
    }
    if (check == EntryCheck::ShortName) {
        // Shorter names would be dropped when the data file is read again.
        const int min = codePageMode_ ? kMinCodePageName : kMinIntlName;
        platform::MsgBox(QStringLiteral("Enter a name of at least %1 characters.").arg(min), Buttons::Ok,
                         Icon::Information, QStringLiteral("No Data"));
        return;
    }
    if (platform::MsgBox(QStringLiteral("Chaging the data."), Buttons::YesNo, Icon::Information,
                         QStringLiteral("Chage")) != Answer::Yes)
        return;
    // Row r holds entry r + 1: row 0 is code page 1, or international set 1 (shown as 00).
    const int n = row + 1;
    lines_[row] = codePageMode_ ? CodePageLine(n, first, last, name, true) : IntlCharLine(n, name, true);
    LstData->item(row)->setText(lines_[row]);
    // The row does not change, so no currentRowChanged arrives; LstDataClick is called directly to
    // reload the fields from the new line, including the trimmed name.
    LstData->setCurrentRow(row);
    LstDataClick();
    // An accepted Set marks the edits as unsaved.
    DlgFlag = false;
}

void DlgAdCP::storeList() {
    if (codePageMode_) StoreCodePageList(Lines());
    else StoreIntlCharList(Lines());
}

void DlgAdCP::MnuFileSetClick() {
    if (platform::MsgBox(QStringLiteral("Registering the data. (not saved in the data file)"), Buttons::OkCancel,
                         Icon::Information, QStringLiteral("Set")) != Answer::Ok)
        return;
    // Set changes only the tables in memory and leaves DlgFlag as it was, so closing still asks.
    storeList();
}

void DlgAdCP::MnuFileSaveClick() {
    if (platform::MsgBox(QStringLiteral("Saving the data in the data file."), Buttons::OkCancel, Icon::Information,
                         QStringLiteral("Set")) != Answer::Ok)
        return;
    SetHourglass(true);
    storeList();
    // After a failed write (reported by the writer) the edits still count as
    // unsaved, so closing keeps asking.
    if (SaveRegistrationData()) DlgFlag = true;
    SetHourglass(false);
}

// close() reaches reject through QDialog's close handling, so the menu's Close asks just like the
// window's close button.
void DlgAdCP::MnuFileCloseClick() { close(); }

void DlgAdCP::reject() {
    // While DlgFlag is false there are unsaved edits; answering No keeps the dialog open.
    if (!DlgFlag && platform::MsgBox(QStringLiteral("The data is edited. Closing the form?"), Buttons::YesNo,
                                     Icon::Information, QStringLiteral("Close")) != Answer::Yes)
        return;
    QDialog::reject();
}

}  // namespace vx
