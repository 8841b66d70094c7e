// Tool > Font Convert: chooses a base font source file, the glyph size and
// the two layouts, the new file and its line style, and runs the conversion.
#pragma once

#include "model/FontConv.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

namespace vx {

class DlgFConv : public QDialog {
    Q_OBJECT
public:
    explicit DlgFConv(QWidget *parent = nullptr);

    QLabel *LblBaseFileT, *LblBaseFile, *LblNewFileT, *LblNewFile, *LblBaseData, *LblStartCode, *LblEndCode;
    std::array<QLabel *, 6> LblLabel{};
    QPushButton *CmdBaseFile, *CmdNewFile, *CmdClose, *CmdConvert;
    QComboBox *CboBDotX, *CboBDotY, *CboBDirection, *CboDataCode, *CboNDirection, *CboStartCode, *CboEndCode;
    QListWidget *LstBaseFile;

    void CmdBaseFileClick();
    void CmdNewFileClick();
    void CboStartCodeClick();
    void CboEndCodeClick();
    void CmdConvertClick();
    // Enables Convert when a base file is chosen and the new path differs.
    void ApplyConvertRule();
    // The settings the controls hold now.
    FontConvSettings Settings() const;

    // The chosen base file and new file, "" while none; LblBaseFile and
    // LblNewFile show them.
    QString BaseFile, NewFile;

private:
    // The lines of the base file that LstBaseFile lists.
    QStringList baseLines_;
    void UseBaseFolder(platform::FileDialogRequest &req) const;
};

}  // namespace vx
