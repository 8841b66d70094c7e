/*
 * Builds the model list editor and keeps its working list lines_ in step with LstModel. The
 * constructor copies the model table into lines_. Add, Delete, Up and Down each change lines_
 * through the ModelList helpers and then redraw through showList, which also renews the count
 * label and the button enabling. Set stores lines_ into the table, and Set and Save also writes
 * the registration data file. DlgFlag is true at the opening, false after each edit that changes
 * the list, and true again after a successful save or once the user agrees to drop the edits;
 * reject reads it to decide whether to ask.
 */
#include "registration/DlgAdMdl.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "platform/Platform.h"
#include "registration/ListWidgets.h"
#include "registration/ModelList.h"

#include <QFontDatabase>

namespace vx {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MsgBox;

DlgAdMdl::DlgAdMdl(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Edit the Model data"));

    MenuBar = new QMenuBar(this);
    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileSet = MnuFile->addAction(QStringLiteral("&Set"));
    MnuFileSave = MnuFile->addAction(QStringLiteral("Set and S&ave"));
    MnuFileClose = MnuFile->addAction(QStringLiteral("&Close"));
    MenuBar->setGeometry(0, 0, 400, 24);
    connect(MnuFileSet, &QAction::triggered, this, &DlgAdMdl::Set);
    connect(MnuFileSave, &QAction::triggered, this, &DlgAdMdl::SetAndSave);
    // close() raises a close event that QDialog turns into reject(), so the unsaved-edits question
    // below runs here too; if the user declines, the dialog is still visible and stays open.
    connect(MnuFileClose, &QAction::triggered, this, &QDialog::close);

    TxtModelName = new QLineEdit(this);
    TxtModelName->setMaxLength(kModelNameMaxLen);
    TxtModelName->setGeometry(16, 40, 130, 26);
    OptType[0] = new QRadioButton(QStringLiteral("Thermal"), this);
    OptType[0]->setGeometry(20, 74, 120, 22);
    OptType[1] = new QRadioButton(QStringLiteral("Dot Matrix"), this);
    OptType[1]->setGeometry(20, 100, 120, 22);
    CmdAdd = new QPushButton(QStringLiteral("Add >>"), this);
    CmdAdd->setGeometry(16, 136, 130, 30);
    // Enter in the name box adds; no other button stands for Enter.
    CmdAdd->setDefault(true);

    LstModel = new QListWidget(this);
    LstModel->setSelectionMode(QAbstractItemView::SingleSelection);
    LstModel->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LstModel->setGeometry(164, 40, 220, 250);
    // showList replaces this text at the end of the constructor with the real count and
    // kMaxModels.
    LblCount = new PlainLabel(QStringLiteral("0 / 32"), this);
    LblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblCount->setGeometry(284, 296, 100, 22);

    CmdUp = new QPushButton(QStringLiteral("Up"), this);
    CmdUp->setGeometry(16, 190, 62, 28);
    CmdDown = new QPushButton(QStringLiteral("Down"), this);
    CmdDown->setGeometry(84, 190, 62, 28);
    CmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    CmdDelete->setGeometry(16, 260, 130, 30);
    // With autoDefault off, Enter pressed while one of these has focus still goes to Add instead
    // of pressing the focused button.
    for (QPushButton *b : {CmdUp, CmdDown, CmdDelete}) b->setAutoDefault(false);

    connect(CmdAdd, &QPushButton::clicked, this, &DlgAdMdl::Add);
    // Escape does nothing: the edits are left only by Close, which asks.
    SetDialogKeys(this, nullptr, CmdAdd);
    connect(CmdDelete, &QPushButton::clicked, this, &DlgAdMdl::Delete);
    connect(CmdUp, &QPushButton::clicked, this, &DlgAdMdl::Up);
    connect(CmdDown, &QPushButton::clicked, this, &DlgAdMdl::Down);
    // This covers selection changes made by the user; showList blocks this signal while it
    // rebuilds the list and calls renewEnabling itself.
    connect(LstModel, &QListWidget::currentRowChanged, this, [this] { renewEnabling(); });
    KeepOneLineSelected(LstModel);
    setFixedSize(400, 328);

    // Load.
    if (LangJpn) {
        MnuFile->setTitle(QStringLiteral("ファイル(&F)"));
        MnuFileSet->setText(QStringLiteral("設定(&S)"));
        MnuFileSave->setText(QStringLiteral("設定及び保存(&A)"));
        MnuFileClose->setText(QStringLiteral("閉じる(&C)"));
    }
    // lines_ is the dialog's own copy; the table is left untouched until Set or Set and Save.
    lines_ = ModelListFromTable();
    // Row 0 is selected only when the list has at least one line.
    showList(0);
    OptType[0]->setChecked(true);
    TxtModelName->clear();
    // The fresh copy matches the table, so at the opening there is nothing to save.
    DlgFlag = true;
}

void DlgAdMdl::showList(int select) {
    {
        // Blocking keeps clear and addItems from firing currentRowChanged once for each
        // intermediate row; the enabling is renewed once, at the end.
        const QSignalBlocker block(LstModel);
        LstModel->clear();
        LstModel->addItems(lines_);
        // An out-of-range select, such as -1, is not applied.
        if (select >= 0 && select < lines_.size()) LstModel->setCurrentRow(select);
    }
    // For example, three lines give "3 / " followed by kMaxModels.
    LblCount->setText(QStringLiteral("%1 / %2").arg(lines_.size()).arg(kMaxModels));
    renewEnabling();
}

// The rules are: Add while the list is below kMaxModels, Delete only with two or more lines (so
// the list never empties), Up when the row is not the first, and Down when it is not the last. For
// example, with n = 3 and sel = 2, Up is enabled and Down is disabled because 2 < 2 fails; with
// sel = -1, both are disabled.
void DlgAdMdl::renewEnabling() {
    const int n = int(lines_.size());
    const int sel = LstModel->currentRow();
    CmdAdd->setEnabled(n < kMaxModels);
    CmdDelete->setEnabled(n >= 2);
    CmdUp->setEnabled(sel > 0);
    CmdDown->setEnabled(sel >= 0 && sel < n - 1);
}

void DlgAdMdl::Add() {
    // The bool passed is true for Thermal and false for Dot Matrix.
    switch (AddModelLine(lines_, TxtModelName->text(), OptType[0]->isChecked())) {
    case AddModelResult::EmptyName:
        MsgBox(QStringLiteral("There is not data of Model name."), Buttons::Ok, Icon::Information,
               QStringLiteral("No Data"));
        return;
    case AddModelResult::TooShort:
        // A one-letter name would be dropped from the data file when it is
        // read at the next start.
        MsgBox(QStringLiteral("The model name needs at least two characters."), Buttons::Ok, Icon::Information,
               QStringLiteral("No Data"));
        return;
    case AddModelResult::BadName:
        MsgBox(NameRefusal(NameKind::Model), Buttons::Ok, Icon::Information, NameRefusalTitle());
        return;
    case AddModelResult::Exists:
        MsgBox(QStringLiteral("This model name is already registered."), Buttons::Ok, Icon::Information,
               QStringLiteral("Exist"));
        return;
    // No message is shown here, because renewEnabling already disables Add once the list holds
    // kMaxModels lines.
    case AddModelResult::Full: return;
    case AddModelResult::Added: break;
    }
    // Selects the last line of the list.
    showList(int(lines_.size()) - 1);
    DlgFlag = false;
}

void DlgAdMdl::Delete() {
    const int sel = LstModel->currentRow();
    // This repeats the Delete enabling rule, so even a direct call keeps at least one line.
    if (lines_.size() < 2 || sel < 0) return;
    if (MsgBox(QStringLiteral("Selected model name is deleted."), Buttons::YesNo, Icon::Information,
               QStringLiteral("Delete")) != Answer::Yes)
        return;
    const int next = RemoveModelLine(lines_, sel);
    // A negative result leaves the list display and DlgFlag as they are.
    if (next < 0) return;
    showList(next);
    DlgFlag = false;
}

void DlgAdMdl::move(int delta) {
    // With no selection, currentRow is -1 and is passed on unchanged; a negative result means the
    // list is not redrawn.
    const int to = MoveModelLine(lines_, LstModel->currentRow(), delta);
    if (to < 0) return;
    showList(to);
    DlgFlag = false;
}

void DlgAdMdl::Up() { move(-1); }
void DlgAdMdl::Down() { move(+1); }

void DlgAdMdl::Set() {
    if (MsgBox(QStringLiteral("Registering the model data. (not saved in the data file)"), Buttons::OkCancel,
               Icon::Information, QStringLiteral("Set")) != Answer::Ok)
        return;
    // Only the table changes and DlgFlag stays as it was, so closing still asks until the data is
    // saved.
    StoreModelList(lines_);
}

void DlgAdMdl::SetAndSave() {
    if (MsgBox(QStringLiteral("Saving the model data in the data file."), Buttons::OkCancel, Icon::Information,
               QStringLiteral("Set")) != Answer::Ok)
        return;
    SetHourglass(true);
    StoreModelList(lines_);
    // After a failed write (reported by the writer) the edits still count as
    // unsaved, so closing keeps asking.
    if (SaveRegistrationData()) DlgFlag = true;
    SetHourglass(false);
}

void DlgAdMdl::reject() {
    if (!DlgFlag) {
        if (MsgBox(QStringLiteral("The edited model data is not saved in the file. Closing this form?"),
                   Buttons::YesNo, Icon::Information, QStringLiteral("Close")) != Answer::Yes)
            return;
        // This resets the shared flag, so once the dialog is gone it reads as it did at the
        // opening.
        DlgFlag = true;
    }
    QDialog::reject();
}

}  // namespace vx
