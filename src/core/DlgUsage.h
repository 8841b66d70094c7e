// The help viewer: the read-me text and the topics of the topic list.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace vx {

struct UsageTopic {
    QString baseName, title;
};
// The topics of a topic list file's lines (after the header): lines of 10 to
// 39 characters, at most 20.
QVector<UsageTopic> ParseUsageList(const QStringList &linesAfterHeader);
// The text shown for a help file, or the "No Usage Data" text when the file
// is missing or has no header.
QString UsageText(const QString &path);

class DlgUsage : public QDialog {
    Q_OBJECT
public:
    explicit DlgUsage(QWidget *parent = nullptr);
    QPushButton *CmdClose;
    QComboBox *CboUsageList;
    QPlainTextEdit *TxtUsage;
    QStringList UsageFile;
    void CboUsageListClick(int k);
};

}  // namespace vx
