#include "fonttable/DlgEdit.h"

namespace vx {

DlgEdit::DlgEdit(QWidget *parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Edit Font")); }

}  // namespace vx
