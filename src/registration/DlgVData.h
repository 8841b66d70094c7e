// The registration data viewer: the model table, the code page and
// international set tables, or one registered ROM data set, as read-only text.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx {

// The index as two decimal digits with a leading zero (the last two digits of
// index + 100).
QString ViewNumber(int index);

// The texts of the three views, every line ended by CR LF, built from the
// registration tables as they stand in memory.
QString ModelViewText();
QString CodePageViewText();
// One registered set: its name and every non-empty row 1..99 with its number.
// An index outside 1..RomCount gives an empty text.
QString RomSetViewText(int set);
// The items of the set list, one per registered set 1..RomCount.
QStringList RomSetListItems();
// The list item shown first: the open set, or the first set when none is open
// (or the open set's number is not a registered one); -1 for an empty list.
int RomSetListStart();

class DlgVData : public QDialog {
    Q_OBJECT
public:
    // Builds the view named by the request word in DlgParam ("R", "M" or "C").
    explicit DlgVData(QWidget *parent = nullptr);

    QPushButton *CmdClose;
    QLabel *LblROMData;
    QComboBox *CboROMData;
    QPlainTextEdit *TxtData;

    // Shows the set of list item k (item 0 is set 1).
    void CboROMDataClick(int k);
    // The view's text as built, with CR LF line ends.
    const QString &ViewText() const { return text_; }

private:
    void setText(const QString &t);
    QString text_;
};

}  // namespace vx
