// The splash window at start-up and the version box afterwards.
#pragma once

#include "core/RegData.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vx {

// The "Japanese" check box: the program may set it grayed (Japanese in force
// this run); a click ticks an unticked or grayed box and unticks a ticked one.
class LanguageCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

class DlgTitle : public QDialog, public LoaderUi {
    Q_OBJECT
public:
    explicit DlgTitle(QWidget *parent = nullptr);
    bool splashMode() const { return splash_; }

    QLabel *ImgLogo, *LblTitle, *LblTitle2, *LblVersion, *LblRevision, *LblMessage;
    QProgressBar *PrBarTitle;
    QCheckBox *ChkJapanese;
    QPushButton *CmdClose;
    QTimer TmrTitle, TmrTitle2;
    int TickCount = 0;

    void setProgress(int v) override { PrBarTitle->setValue(v); }
    void setMessage(const QString &t) override { LblMessage->setText(t); }

    void TmrTitleTimer();
    void TmrTitle2Timer();
    void CmdCloseClick();
    // The credit line shown on a tick of the version box timer, or "" when the tick shows none.
    static QString CreditLine(int tick);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    bool splash_ = false;
    bool loaderDone_ = false;
};

// The version texts: "Version 1.00" and "Rev.3".
QString VersionText(int major, int minor);
QString RevisionText(int revision);
// The program's own version numbers (major, minor, revision).
struct VersionNumbers { int major, minor, revision; };
VersionNumbers ProgramVersion();

}  // namespace vx
