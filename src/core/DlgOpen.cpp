/*
 * Runs File > Open. It fills CboModel from Models and lists the RomData sets that match the chosen
 * model in CboROMData, each item carrying its set number as data. An optional ROM file path is
 * chosen or cleared separately. Open copies the set number into CurRom and the path into
 * RomFileName, then sets DlgFlag to false; any other way out leaves DlgFlag true.
 */
#include "core/DlgOpen.h"

#include "core/DialogKeys.h"
#include "core/FileCont.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

namespace vx {

// Drops the first character of the model name and puts a space in front of it.
QString ModelItemText(int model) { return " " + Models[model].mid(1); }

// The item shows the model and version parts of the set's name row, spaced apart.
QString RomDataItemText(int set) {
    const QString &name = RomData[set][SetNameRow];
    return "   " + SetModelPart(name) + "      " + SetVersionPart(name);
}

// Model 0 takes every set from 1 to RomCount; any other model keeps only the sets whose model part
// matches, ignoring case.
QList<int> RomSetsForModel(int model) {
    QList<int> sets;
    for (int i = 1; i <= RomCount; ++i) {
        // A name without ";" has no model part, so it is listed only under " All Model".
        const QString &name = RomData[i][SetNameRow];
        if (model == 0 ||
            (name.contains(';') && SetModelPart(name).compare(Models[model].mid(1), Qt::CaseInsensitive) == 0))
            sets << i;
    }
    return sets;
}

DlgOpen::DlgOpen(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Open ROM file"));
    setFixedSize(434, 170);
    CboModel = new QComboBox(this);
    CboModel->setGeometry(16, 12, 180, 24);
    CboModel->setEditable(false);
    LblROMData = new PlainLabel(QStringLiteral("ROM Data"), this);
    LblROMData->setGeometry(16, 44, 120, 18);
    CboROMData = new QComboBox(this);
    CboROMData->setGeometry(16, 62, 300, 24);
    CboROMData->setEditable(false);
    LblROMFileNameT = new PlainLabel(QStringLiteral("ROM File Name"), this);
    LblROMFileNameT->setGeometry(16, 94, 120, 18);
    TxtROMFileName = new QLineEdit(this);
    TxtROMFileName->setGeometry(16, 112, 300, 24);
    TxtROMFileName->setReadOnly(true);
    CmdSelectFile = new QPushButton(QStringLiteral("..."), this);
    CmdSelectFile->setGeometry(320, 112, 28, 24);
    CmdClear = new QPushButton(QStringLiteral("Clear"), this);
    CmdClear->setGeometry(352, 112, 66, 24);
    CmdOpen = new QPushButton(QStringLiteral("Open"), this);
    CmdOpen->setGeometry(336, 12, 82, 26);
    CmdOpen->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(336, 46, 82, 26);

    // A user choosing a different model emits both signals, so the list is filled twice with the
    // same result.
    connect(CboModel, &QComboBox::currentIndexChanged, this, [this](int) { CboModelClick(); });
    // Choosing the model that is already shown filters again as well, which
    // brings the set list back to its first item.
    connect(CboModel, &QComboBox::activated, this, [this](int) { CboModelClick(); });
    connect(CmdSelectFile, &QPushButton::clicked, this, &DlgOpen::CmdSelectFileClick);
    connect(CmdClear, &QPushButton::clicked, this, &DlgOpen::CmdClearClick);
    connect(CmdOpen, &QPushButton::clicked, this, &DlgOpen::CmdOpenClick);
    connect(CmdCancel, &QPushButton::clicked, this, &DlgOpen::CmdCancelClick);
    SetDialogKeys(this, CmdCancel, CmdOpen);

    // Load. Esc and the close box reject the dialog, which leaves DlgFlag true.
    CboModel->blockSignals(true);
    CboModel->clear();
    CboROMData->clear();
    CboModel->addItem(QStringLiteral(" All Model"));
    for (int k = 1; k <= ModelCount; ++k) CboModel->addItem(ModelItemText(k));
    CboModel->setCurrentIndex(0);
    CboModel->blockSignals(false);
    CboModelClick();
    showRomFile(QString());
    DlgFlag = true;
}

void DlgOpen::CboModelClick() {
    CboROMData->clear();
    // An empty model list reports -1, which is treated as All Model.
    const int model = std::max(0, CboModel->currentIndex());
    // Each item's data is the set number that CmdOpenClick reads back.
    for (int set : RomSetsForModel(model)) CboROMData->addItem(RomDataItemText(set), set);
    // With no sets to choose, Open cannot be pressed.
    if (CboROMData->count() == 0) {
        CmdOpen->setEnabled(false);
    } else {
        CmdOpen->setEnabled(true);
        CboROMData->setCurrentIndex(0);
    }
}

void DlgOpen::CmdSelectFileClick() {
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open the ROM file");
    req.filter = QStringLiteral("ROM File (*.hex)|*.hex");
    req.initDir = CommonDlgInitDir;
    req.fileName.clear();
    const platform::FileDialogResult r = platform::CommonDlg(req);
    // A cancelled dialog keeps the file already shown.
    if (r.ok) showRomFile(r.path);
    CommonDlgInitDir = r.ok ? r.path : QString();
}

// An empty path means the set is opened without a ROM file.
void DlgOpen::CmdClearClick() { showRomFile(QString()); }

void DlgOpen::showRomFile(const QString &path) {
    RomFile = path;
    TxtROMFileName->setText(RomFile);
}

void DlgOpen::CmdOpenClick() {
    // Without a selected set nothing is opened and the dialog stays.
    if (CboROMData->currentIndex() < 0) return;
    CurRom = Byte(CboROMData->currentData().toInt());
    // RomFileName may be empty, which means no file was chosen.
    RomFileName = RomFile;
    DlgFlag = false;
    accept();
}

void DlgOpen::CmdCancelClick() { reject(); }

}  // namespace vx
