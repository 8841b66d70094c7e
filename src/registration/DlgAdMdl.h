// The model list editor "Edit the Model data": adds, deletes and orders the
// registered printer models on a private copy of the model table, then sets
// the copy into the table (Set) or sets it and rewrites the registration data
// file (Set and Save). DlgFlag is its no-unsaved-edits flag while it is open.
#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <array>

namespace vx {

class DlgAdMdl : public QDialog {
    Q_OBJECT
public:
    explicit DlgAdMdl(QWidget *parent = nullptr);

    QMenuBar *MenuBar;
    QMenu *MnuFile;
    QAction *MnuFileSet, *MnuFileSave, *MnuFileClose;
    QLineEdit *TxtModelName;
    std::array<QRadioButton *, 2> OptType{};  // 0 Thermal, 1 Dot Matrix
    QPushButton *CmdAdd, *CmdUp, *CmdDown, *CmdDelete;
    QListWidget *LstModel;
    QLabel *LblCount;

    // The edited list, one line per model as LstModel shows it.
    const QStringList &Lines() const { return lines_; }

    void Add();
    void Delete();
    void Up();
    void Down();
    void Set();
    void SetAndSave();

    // Closing by Close, Escape or the window frame asks first while edits
    // are not saved.
    void reject() override;

private:
    void showList(int select);
    void renewEnabling();
    void move(int delta);
    QStringList lines_;
};

}  // namespace vx
