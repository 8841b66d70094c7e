// File > Read Font data: the dialog that shows a font source file, takes the
// line to start from and the range of codes, and reads the glyphs.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vx {

// The most lines the dialog lists of a font source: more than any table
// needs, few enough to keep the list quick and small.
constexpr int kFontListLines = 100000;
// The message shown when a file has more lines than that.
QString FontListLimitText();

class DlgFntRD : public QDialog {
    Q_OBJECT
public:
    explicit DlgFntRD(QWidget *parent = nullptr);

    QLabel *LblFileName, *LblStartCode, *LblEndCode;
    QListWidget *LstFontData;
    QComboBox *CboStartCode, *CboEndCode;
    QPushButton *CmdRead, *CmdCancel;

    void CboStartCodeClick();
    void CboEndCodeClick();
    void CmdReadClick();

private:
    // The lines of the font source file that LstFontData lists.
    QStringList lines_;
};

}  // namespace vx
