// The code page and international set editor: DlgParam "CP" edits the code
// page table, anything else the international sets. Edits stay in the list
// until Set (tables) or Set and Save (tables and the registration data file);
// DlgFlag holds "no unsaved edits" while the dialog is open.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <array>

namespace vx {

class DlgAdCP : public QDialog {
    Q_OBJECT
public:
    explicit DlgAdCP(QWidget *parent = nullptr);

    QMenuBar *MenuBar;
    QMenu *MnuFile;
    QAction *MnuFileSet, *MnuFileSave, *MnuFileClose;
    QListWidget *LstData;
    QLineEdit *TxtData;
    QComboBox *CboCodeS, *CboCodeE;
    std::array<QLabel *, 2> LblCode{};
    QPushButton *CmdAdd;
    QLabel *LblMessage2, *LblMessage;

    // True: code pages; false: international sets. Fixed for the opening.
    bool CodePageMode() const { return codePageMode_; }
    // The list as it stands, one text per line; LstData shows it.
    const QStringList &Lines() const { return lines_; }

    // Handlers.
    void LstDataClick();
    void CboCodeSClick();
    void CboCodeEClick();
    void CmdAddClick();
    void MnuFileSetClick();
    void MnuFileSaveClick();
    void MnuFileCloseClick();

    // Closing by the frame, Escape or Close asks first when edits are unsaved.
    void reject() override;

private:
    // The code page or international set lines being edited; LstData shows them.
    QStringList lines_;
    void storeList();
    int selectedCode(const QComboBox *cbo) const;

    bool codePageMode_ = false;
};

}  // namespace vx
