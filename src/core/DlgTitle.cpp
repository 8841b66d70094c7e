#include "core/DlgTitle.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QPainter>

namespace vx {

namespace {
constexpr int kMajor = 1, kMinor = 0, kRevision = 3;

// A small logo drawn by the program itself: a glyph cell with a few dots.
QPixmap logo() {
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(0, 0, 160), 2));
    g.drawRect(2, 2, 44, 44);
    static const char *rows[] = {"..##..", ".#..#.", "#....#", "######", "#....#", "#....#"};
    g.setBrush(QColor(200, 0, 0));
    g.setPen(Qt::NoPen);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (rows[y][x] == '#') g.drawEllipse(QPoint(9 + x * 6, 9 + y * 6), 2, 2);
    return p;
}
}  // namespace

namespace {
// "1.00": the major version in hexadecimal digits, the minor one as two decimal digits.
QString versionDigits(int major, int minor) {
    return QString::number(major, 16).toUpper() + "." + QString::number(minor + 100).right(2);
}
}  // namespace

QString VersionText(int major, int minor) { return QStringLiteral("Version ") + versionDigits(major, minor); }
VersionNumbers ProgramVersion() { return {kMajor, kMinor, kRevision}; }
QString RevisionText(int revision) { return QStringLiteral("Rev.") + QString::number(revision); }

QString DlgTitle::CreditLine(int tick) {
    switch (tick) {
    case 0: return QStringLiteral("Glyphcrafts ") + VersionText(kMajor, kMinor) + "  " + RevisionText(kRevision);
    case 10: return QStringLiteral("A font memory editor for receipt printers");
    case 15: return QStringLiteral("Thermal and dot matrix models");
    case 30:
        return QStringLiteral("Vemtarix ") + versionDigits(kMajor, kMinor) + "." + QString::number(kRevision);
    case 40: return QStringLiteral("Programmed    Apr.27.2002");
    case 46: return QStringLiteral("Thank you for using Glyphcrafts");
    default: return QString();
    }
}

DlgTitle::DlgTitle(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(400, 164);
    setFont(TimesFont(9.75));  // every control of the window is in Times New Roman
    auto label = [this](const QString &t, const QFont &f, const QColor &c, QRect r, Qt::Alignment a) {
        auto *l = new PlainLabel(t, this);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
        l->setGeometry(r);
        l->setAlignment(a);
        return l;
    };
    ImgLogo = new PlainLabel(this);
    ImgLogo->setPixmap(logo());
    ImgLogo->setGeometry(8, 8, 48, 48);
    LblTitle = label("Glyphcrafts", TimesFont(36, true, true), Qt::red, {60, 0, 330, 56}, Qt::AlignLeft | Qt::AlignVCenter);
    LblTitle2 = label("for Orlec Printers", TimesFont(20.25, true, true), Qt::black, {80, 50, 310, 32},
                      Qt::AlignLeft | Qt::AlignVCenter);
    LblVersion = label("", TimesFont(20.25, true, true), Qt::blue, {0, 82, 400, 30}, Qt::AlignCenter);
    LblRevision = label("", TimesFont(12, false, true), Qt::magenta, {300, 2, 94, 20}, Qt::AlignRight | Qt::AlignTop);
    LblMessage = label("Font memory editor for receipt printers", TimesFont(11.25, false, true), Qt::black,
                       {0, 114, 400, 22}, Qt::AlignCenter);
    PrBarTitle = new QProgressBar(this);
    PrBarTitle->setGeometry(8, 150, 384, 8);
    PrBarTitle->setRange(0, 100);
    PrBarTitle->setTextVisible(false);
    ChkJapanese = new LanguageCheckBox("Japanese", this);
    ChkJapanese->setGeometry(12, 136, 120, 22);
    ChkJapanese->setTristate(true);
    CmdClose = new QPushButton("Close", this);
    CmdClose->setGeometry(310, 132, 80, 26);
    CmdClose->setDefault(true);
    connect(CmdClose, &QPushButton::clicked, this, &DlgTitle::CmdCloseClick);
    // Close is the default and the cancel button of the version box; the
    // splash window does not show it, so there the keys do nothing.
    SetDialogKeys(this, CmdClose, CmdClose);
    TmrTitle.setInterval(platform::ScaledMs(1000));
    TmrTitle2.setInterval(platform::ScaledMs(300));
    connect(&TmrTitle, &QTimer::timeout, this, &DlgTitle::TmrTitleTimer);
    connect(&TmrTitle2, &QTimer::timeout, this, &DlgTitle::TmrTitle2Timer);

    // Load.
    LblVersion->setText(VersionText(kMajor, kMinor));
    LblRevision->setText(RevisionText(kRevision));
    splash_ = DlgParam == "INIT" || Starting;
    if (splash_) {
        ChkJapanese->hide();
        CmdClose->hide();
        PrBarTitle->setValue(0);
        PrBarTitle->show();
        TmrTitle.start();
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 255, 255));
        setPalette(p);
    } else {
        ChkJapanese->setCheckState(LangJpn ? Qt::PartiallyChecked : Qt::Unchecked);
        ChkJapanese->setVisible(InitLoaded);
        CmdClose->show();
        PrBarTitle->hide();
        LblMessage->clear();
        QFont f = TimesFont(14, false, false);
        LblMessage->setFont(f);
        TmrTitle2.start();
    }
    TickCount = 0;
}

void DlgTitle::TmrTitleTimer() {
    ++TickCount;
    PrBarTitle->setValue(std::min(100, TickCount * 10));
    if (TickCount == 2) LblMessage->setText(QStringLiteral("Initialization..."));
    if (TickCount < 3) return;
    TmrTitle.stop();
    const int stage = RunStartupLoader(*this);
    if (!DlgParam.isEmpty()) {
        QPalette p = LblMessage->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        LblMessage->setPalette(p);
        LblMessage->setText(QStringLiteral("SYSTEM ERROR!!   CODE=") + QString::number(stage));
        WaitMs(2000);
    }
    WaitMs(1000);
    loaderDone_ = true;
    accept();
}

void DlgTitle::TmrTitle2Timer() {
    const QString line = CreditLine(TickCount);
    if (!line.isEmpty()) LblMessage->setText(line);
    ++TickCount;
    if (TickCount > 52) TickCount = 0;
}

void DlgTitle::CmdCloseClick() {
    LangJpnSaved = ChkJapanese->checkState() != Qt::Unchecked;
    TmrTitle.stop();
    TmrTitle2.stop();
    WaitMs(500);
    accept();
}

void DlgTitle::keyPressEvent(QKeyEvent *e) {
    if (splash_) return;  // the splash window offers no input
    QDialog::keyPressEvent(e);
}

void DlgTitle::closeEvent(QCloseEvent *e) {
    // Neither Esc nor the window manager closes the splash window while the
    // loader runs; the version box closes as Close does.
    if (splash_ && !loaderDone_) {
        e->ignore();
        return;
    }
    if (!splash_ && TmrTitle2.isActive()) {
        e->ignore();
        CmdCloseClick();
        return;
    }
    QDialog::closeEvent(e);
}

void DlgTitle::showEvent(QShowEvent *e) {
    // Both the splash window and the version box stand in the middle of the
    // screen, not over the main window. Placed as it is shown, once the
    // platform knows the frame it gets.
    platform::PlaceOnFirstShow(this);
    QDialog::showEvent(e);
}

void DlgTitle::reject() {
    if (splash_ && !loaderDone_) return;
    if (!splash_) {
        CmdCloseClick();
        return;
    }
    QDialog::reject();
}

}  // namespace vx
