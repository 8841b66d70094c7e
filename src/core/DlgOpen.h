// The open dialog of File > Open: a registered ROM data set (filtered by
// model) and, optionally, an S-record ROM file.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx {

class DlgOpen : public QDialog {
    Q_OBJECT
public:
    explicit DlgOpen(QWidget *parent = nullptr);

    QComboBox *CboModel, *CboROMData;
    QLineEdit *TxtROMFileName;
    QPushButton *CmdSelectFile, *CmdClear, *CmdOpen, *CmdCancel;
    QLabel *LblROMData, *LblROMFileNameT;
    // The chosen ROM file, "" for none; TxtROMFileName shows it.
    QString RomFile;

    void CboModelClick();
    void CmdSelectFileClick();
    void CmdClearClick();
    void CmdOpenClick();
    void CmdCancelClick();

private:
    void showRomFile(const QString &path);
};

// Item texts of the two lists.
QString ModelItemText(int model);
QString RomDataItemText(int set);
// The sets 1..RomCount listed for a model filter (0 = every set).
QList<int> RomSetsForModel(int model);

}  // namespace vx
