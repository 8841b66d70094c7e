// The dot editor dialog.
#pragma once

#include <QDialog>

namespace vx {

class DlgEdit : public QDialog {
    Q_OBJECT
public:
    explicit DlgEdit(QWidget *parent = nullptr);
};

}  // namespace vx
