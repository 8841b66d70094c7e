/*
 * The main window. Its constructor registers it as the one window that MainWin returns, with
 * CommandGuard, the status sink and the career menu, and its destructor undoes this only if it is
 * still the registered window. buildControls places fixed-geometry widgets on a central widget
 * over a drawing surface. buildMenus creates every action so that it calls its entry in Handlers
 * when triggered. Guarded actions go into heldItems_, so SetCommandsHeld switches them all
 * together. The status text and the exit-wait notice share one panel. Closing is put off while a
 * command runs, then UnloadMain asks the user and saves the settings.
 */
#include "core/Main.h"

#include "core/Common.h"
#include "core/CommandGuard.h"
#include "core/Handlers.h"
#include "core/PlainLabel.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "core/TableHeads.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QPainter>
#include <QTime>

namespace vx {

namespace {
// The registered window; null before one is made and after it is destroyed.
Main *g_main = nullptr;

// An int-taking entry that is not installed is skipped.
void callI(const MainHandlerTable::FnI &f, int i) {
    if (f) f(i);
}
}  // namespace

Main *MainWin() { return g_main; }
void SetMainWin(Main *w) { g_main = w; }

// ---- status bar -----------------------------------------------------------
StatusBarBox::StatusBarBox(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    panel1 = new PlainLabel(this);
    panel2 = new PlainLabel(this);
    for (QLabel *l : {panel1, panel2}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel2->setAlignment(Qt::AlignCenter);
    connect(&clock_, &QTimer::timeout, this, &StatusBarBox::tick);
    clock_.start(1000);
    // The first tick runs at once so that the clock shows before the first second passes.
    tick();
}

void StatusBarBox::tick() {
    // While the clock is off, a tick leaves the panel alone, so the "Zzz" text stays.
    if (clockOn) panel2->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

void StatusBarBox::setClock(bool on) {
    clockOn = on;
    if (on) tick();
    else panel2->setText(QStringLiteral("(-_-)Zzz"));
}

// ---- the window's own surface --------------------------------------------
class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(Main *m, QWidget *parent) : QWidget(parent), m_(m) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // A null image draws nothing. The image lies under the labels and only holds text drawn by
        // PrintOnSurface.
        if (!m_->surfaceImage_.isNull()) p.drawImage(0, 0, m_->surfaceImage_);
    }

private:
    Main *m_;
};

// ---- window ---------------------------------------------------------------
Main::Main(QWidget *parent) : QMainWindow(parent), heldItems_(new QActionGroup(this)) {
    SetMainWin(this);
    platform::SetMainWindow(this);
    // CommandGuard gets three things: how to hold the menu items, how to show the exit-wait
    // notice, and the exit question.
    CommandGuard::SetMainWindow(this, {[this](bool held) { SetCommandsHeld(held); },
                                       [this](bool waits) { ShowExitWaits(waits); }, AskBeforeExit});
    // The sink sends ShowStatus text to the status panel through SetStatusText.
    SetStatusSink([this](const QString &text) { SetStatusText(text); });
    // The group only switches its items off and on together; their checks
    // stay independent.
    heldItems_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    setWindowTitle(QStringLiteral("Glyphcrafts for Orlec Printers"));
    setFont(TimesFont(9.75));
    MSComm = platform::CreateSerialPort();
    buildControls();
    buildMenus();
    // This must follow buildMenus, which creates the career items and their separator.
    SetCareerMenu({MnuFileCareer, SepaFCareer});
    // Fixed single border, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The layout fixes the window to the size of the central widget, 545 x 458.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Main::~Main() {
    // Only the registered window clears the shared hooks; destroying any other Main leaves them in
    // place.
    if (g_main == this) {
        g_main = nullptr;
        CommandGuard::SetMainWindow(nullptr, {});
        SetCareerMenu({});
        SetStatusSink({});
        platform::SetMainWindow(nullptr);
    }
}

void Main::buildControls() {
    auto *central = new QWidget(this);
    central->setFixedSize(545, 458);
    setCentralWidget(central);
    Surface = new SurfaceWidget(this, central);
    Surface->setGeometry(0, 0, 545, 458);
    // The surface image matches the central widget and starts transparent, so only drawn text
    // covers the background.
    surfaceImage_ = QImage(545, 458, QImage::Format_ARGB32);
    surfaceImage_.fill(Qt::transparent);

    auto label = [&](const QString &text, int x, int y, int w, int h, const QFont &f, Qt::Alignment a,
                     bool border, const QString &tip) {
        auto *l = new PlainLabel(text, central);
        l->setGeometry(x, y, w, h);
        l->setFont(f);
        // Every label is centred vertically, whatever horizontal alignment is given.
        l->setAlignment(a | Qt::AlignVCenter);
        if (border) l->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (!tip.isEmpty()) l->setToolTip(tip);
        return l;
    };
    LblROMFile = label("ROM File", 16, 8, 161, 25, TimesFont(11.25, true, true), Qt::AlignHCenter, true, "ROM File");
    LblModelName = label("Model Name", 184, 8, 137, 25, TimesFont(14.25, true, true), Qt::AlignHCenter, true, "Model Name");
    LblROMVersion = label("ROM Version", 328, 8, 193, 25, TimesFont(12, false, true), Qt::AlignHCenter, true, "ROM Version");
    LblFontType = label("Font A", 16, 40, 65, 17, TimesFont(12, true), Qt::AlignRight, false, "Font type");
    LblFontSize = label("(12 x 24)", 96, 40, 89, 17, TimesFont(12, true), Qt::AlignLeft, false, "Font size");
    LblCodePage = label({}, 232, 40, 297, 17, TimesFont(11.25, true), Qt::AlignLeft, false,
                        "Code page/ International char");
    auto *line1 = new QFrame(central);
    line1->setGeometry(8, 64, 521, 1);
    line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    // There are 16 column heads 24 pixels apart from x = 152; column 15 sits at x = 512.
    for (int i = 0; i < 16; ++i)
        LblCodeL[i] = label({}, 152 + 24 * i, 72, 17, 17, TimesFont(11.25), Qt::AlignHCenter, false, {});
    // There are 8 row heads 40 pixels apart from y = 112; row 7 sits at y = 392.
    for (int i = 0; i < 8; ++i)
        LblCodeH[i] = label({}, 8, 112 + 40 * i, 129, 17, TimesFont(12, true, true), Qt::AlignRight, false, {});
    // The heads are filled only after all their labels exist.
    ShowTableHeads();
    CmdBackIN = new QPushButton("<", central);
    CmdBackIN->setGeometry(88, 80, 25, 25);
    CmdNextIN = new QPushButton(">", central);
    CmdNextIN->setGeometry(112, 80, 25, 25);
    CmdNextIN->setToolTip("Next");
    // "Next" starts hidden.
    CmdNextIN->hide();

    PicFont = new PictureBox(central);
    PicFont->setGeometry(152, 96, 392, 321);
    PicFont->setSurfaceSize(QSize(392, 321));
    PicFont->clear();

    StBar = new StatusBarBox(central);
    StBar->setGeometry(0, 432, 545, 26);
    StBar->panel1->setGeometry(2, 2, 420, 22);
    StBar->panel2->setGeometry(424, 2, 119, 22);
    SetStatusText(QStringLiteral("Status"));
    // The progress bar lies over the right part of the status bar (x 304 to 545), and raise keeps
    // it on top.
    PrBar = new QProgressBar(central);
    PrBar->setGeometry(304, 432, 241, 17);
    PrBar->setRange(0, 100);
    PrBar->setTextVisible(false);
    PrBar->hide();
    PrBar->raise();

    // Clicks on the table and its page buttons start commands too; while
    // one runs they are not taken.
    connect(PicFont, &PictureBox::mouseDown, this, [](Qt::MouseButton b, int x, int y) {
        // Clicks are dropped while a command runs or when no handler is installed.
        if (CommandGuard::Busy() || !Handlers.PicFontMouseDown) return;
        CommandGuard guard;
        // Buttons are passed as 1 (left), 2 (right) or 4 (any other).
        Handlers.PicFontMouseDown(b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4, x, y);
    });
    // The pointer to member is resolved on each click, so a handler installed after the window was
    // built is still reached.
    auto command = [this](auto *sender, auto signal, const MainHandlerTable::Fn MainHandlerTable::*h) {
        connect(sender, signal, this, [h] {
            if (CommandGuard::Busy()) return;
            CommandGuard guard;
            CallHandler(Handlers.*h);
        });
    };
    command(PicFont, &PictureBox::doubleClicked, &MainHandlerTable::PicFontDblClick);
    command(CmdBackIN, &QPushButton::clicked, &MainHandlerTable::CmdBackIN);
    command(CmdNextIN, &QPushButton::clicked, &MainHandlerTable::CmdNextIN);
}

void Main::buildMenus() {
    QMenuBar *bar = menuBar();
    // The menu bar is in the system's menu font like its drop-down menus, not
    // in the window's Times New Roman.
    bar->setFont(QApplication::font("QMenuBar"));
    // Every command runs under a CommandGuard, which keeps the other items
    // off while it runs. Exit waits for a running command instead, and Clock
    // off and Interface status only show something, so they stay usable.
    auto item = [&](QMenu *m, const QString &caption, const MainHandlerTable::Fn MainHandlerTable::*h,
                    const QKeySequence &key = {}, bool held = true) {
        // An item that is not held gets no guard and stays outside heldItems_, so it is not
        // disabled while a command runs.
        if (!held) {
            QAction *a = m->addAction(caption);
            if (!key.isEmpty()) a->setShortcut(key);
            connect(a, &QAction::triggered, this, [h] { CallHandler(Handlers.*h); });
            return a;
        }
        QAction *a = AddGuardedItem(m, caption, key, nullptr, [h] { CallHandler(Handlers.*h); });
        // Being in the group lets SetCommandsHeld disable this item along with the others.
        heldItems_->addAction(a);
        return a;
    };
    auto itemI = [&](QMenu *m, const QString &caption, const MainHandlerTable::FnI MainHandlerTable::*h, int i,
                     const QKeySequence &key = {}) {
        // The index is captured by value, so each item passes its own number.
        QAction *a = AddGuardedItem(m, caption, key, nullptr, [h, i] { callI(Handlers.*h, i); });
        heldItems_->addAction(a);
        return a;
    };
    using H = MainHandlerTable;

    MnuFile = bar->addMenu("&File");
    MnuFileNew = item(MnuFile, "&New", &H::MnuFileNew, QKeySequence("Ctrl+N"));
    MnuFileOpen = item(MnuFile, "&Open ...", &H::MnuFileOpen, QKeySequence("Ctrl+O"));
    MnuFileReadFont = item(MnuFile, "&Read Font data ...", &H::MnuFileReadFont);
    MnuFile->addSeparator();
    MnuFileSave = item(MnuFile, "&Save as ...", &H::MnuFileSave, QKeySequence("Ctrl+S"));
    MnuFile->addSeparator();
    MnuFileSendROMData = item(MnuFile, "&Transfer ROM Data ...", &H::MnuFileSendROMData);
    MnuFileGetROMData = item(MnuFile, "&Get ROM Data ...", &H::MnuFileGetROMData);
    MnuFileNVUserSet = item(MnuFile, "NV &User Registration ...", &H::MnuFileNVUserSet);
    MnuFile->addSeparator();
    MnuFilePrintForm = item(MnuFile, "&Print Form", &H::MnuFilePrintForm, QKeySequence("Ctrl+P"));
    MnuFilePrintList = item(MnuFile, "Print Font &List", &H::MnuFilePrintList);
    MnuFile->addSeparator();
    MnuFileTestPrint = item(MnuFile, "T&est Print ...", &H::MnuFileTestPrint);
    SepaFCareer = MnuFile->addSeparator();
    for (int k = 0; k < 10; ++k)
        MnuFileCareer[k] = itemI(MnuFile, QStringLiteral("&%1)").arg(k), &H::MnuFileCareer, k);
    MnuFile->addSeparator();
    // Exit is not held, because it waits for a running command instead.
    MnuFileExit = item(MnuFile, "E&xit", &H::MnuFileExit, QKeySequence("Ctrl+Q"), false);

    MnuSet = bar->addMenu("&Set");
    MnuSetCodePageT = MnuSet->addMenu("&Code Page");
    // There are 61 entries. Entry 0 is "No Set" and the rest are "01" to "60"; only "No Set" is
    // visible at first, and it starts disabled. OpenRomFile reveals the entries the set has.
    for (int k = 0; k <= 60; ++k) {
        MnuSetCodePage[k] = itemI(MnuSetCodePageT, k == 0 ? QStringLiteral("No Set") : QStringLiteral("%1").arg(k, 2, 10, QChar('0')),
                                  &H::MnuSetCodePage, k);
        MnuSetCodePage[k]->setCheckable(true);
        MnuSetCodePage[k]->setChecked(false);
        if (k > 0) MnuSetCodePage[k]->setVisible(false);
    }
    MnuSetCodePage[0]->setEnabled(false);
    // The separator is kept so that OpenRomFile can show it only when the set has both code pages
    // and international sets.
    SepaSC = MnuSetCodePageT->addSeparator();
    MnuSetINChar = item(MnuSetCodePageT, "International character", &H::MnuSetINChar);
    MnuSetINChar->setCheckable(true);
    MnuSet->addSeparator();
    MnuSetFontTypeT = MnuSet->addMenu("&Font Type");
    for (int k = 0; k < 4; ++k) {
        MnuSetFontType[k] = itemI(MnuSetFontTypeT, QStringLiteral("Font %1").arg(QChar('A' + k)), &H::MnuSetFontType, k);
        MnuSetFontType[k]->setCheckable(true);
    }
    MnuSet->addSeparator();
    MnuSetROMVersion = item(MnuSet, "Chage ROM &Version ...", &H::MnuSetROMVersion);
    MnuSetModelName = item(MnuSet, "Change &Model name ...", &H::MnuSetModelName);
    MnuSet->addSeparator();
    MnuSetInterface = item(MnuSet, "&Interface ...", &H::MnuSetInterface);
    MnuSet->addSeparator();
    MnuSetClearCareer = item(MnuSet, "Clear C&areer", &H::MnuSetClearCareer);

    MnuEdit = bar->addMenu("&Edit");
    MnuEditFont = item(MnuEdit, "&Edit Font ...", &H::MnuEditFont, QKeySequence("Ctrl+E"));
    MnuEdit->addSeparator();
    MnuEditSpace = item(MnuEdit, "&Delete", &H::MnuEditSpace, QKeySequence("Ctrl+D"));
    MnuEditCut = item(MnuEdit, "Cu&t", &H::MnuEditCut, QKeySequence("Ctrl+X"));
    const char *copyCap[3] = {"&Copy", "Copy2", "Copy3"};
    const char *pasteCap[3] = {"&Paste", "Paste2", "Paste3"};
    for (int k = 0; k < 3; ++k)
        MnuEditCopy[k] = itemI(MnuEdit, copyCap[k], &H::MnuEditCopy, k, k == 0 ? QKeySequence("Ctrl+C") : QKeySequence());
    for (int k = 0; k < 3; ++k)
        MnuEditPaste[k] = itemI(MnuEdit, pasteCap[k], &H::MnuEditPaste, k, k == 0 ? QKeySequence("Ctrl+V") : QKeySequence());

    MnuTool = bar->addMenu("&Tool");
    MnuToolMakeROMData = item(MnuTool, "Make &ROM Data ...", &H::MnuToolMakeROMData);
    MnuToolAddModel = item(MnuTool, "Add &Model ...", &H::MnuToolAddModel);
    MnuToolAddCodePage = item(MnuTool, "Add Code &Page ...", &H::MnuToolAddCodePage);
    MnuToolAddINChar = item(MnuTool, "Add &International Char ...", &H::MnuToolAddINChar);
    MnuTool->addSeparator();
    MnuToolFontConvert = item(MnuTool, "Font &Convert ...", &H::MnuToolFontConvert);
    MnuTool->addSeparator();
    MnuToolMakeCG = item(MnuTool, "Make &Kanji(CG) Font ...", &H::MnuToolMakeCG);
    MnuTool->addSeparator();
    MnuToolViewROMData = item(MnuTool, "View of ROM &Data ...", &H::MnuToolViewROMData);
    MnuToolViewModelData = item(MnuTool, "View of M&odel Data ...", &H::MnuToolViewModelData);
    MnuToolViewCPINData = item(MnuTool, "View CP/I&N Data ...", &H::MnuToolViewCPINData);

    MnuView = bar->addMenu("&View");
    MnuViewReDraw = item(MnuView, "&Redraw of Fonts", &H::MnuViewReDraw);
    MnuView->addSeparator();
    MnuViewInterface = item(MnuView, "&Interface status", &H::MnuViewInterface, {}, false);
    MnuView->addSeparator();
    MnuViewProgressBar = item(MnuView, "Change &Progress bar", &H::MnuViewProgressBar);
    MnuViewClockOff = item(MnuView, "&Clock off", &H::MnuViewClockOff, {}, false);
    MnuView->addSeparator();
    MnuViewPrinterName = item(MnuView, "Printer &Name", &H::MnuViewPrinterName);

    MnuHelp = bar->addMenu("&Help");
    MnuHelpVersion = item(MnuHelp, "&Version Information ...", &H::MnuHelpVersion);
    MnuHelp->addSeparator();
    MnuHelpUsage = item(MnuHelp, "&Usage ...", &H::MnuHelpUsage);
}

void Main::SetToolMenuVisible(bool v) {
    // The visibility is remembered as well as applied to the menu.
    toolVisible_ = v;
    MnuTool->menuAction()->setVisible(v);
}

void Main::PrintOnSurface(const QString &text, const QFont &font, const QColor &color) {
    QPainter p(&surfaceImage_);
    p.setFont(font);
    p.setPen(color);
    const QFontMetrics fm(font);
    // The text is drawn with its baseline at the ascent, so its top touches y = 0. Earlier
    // drawings are not cleared, so repeated calls draw over one another.
    p.drawText(0, fm.ascent(), text);
    p.end();
    // Changing the image alone does not repaint, so the widget is asked to update.
    Surface->update();
}

void Main::ApplyJapaneseCaptions() {
    SetCaptions({
        {MnuFile->menuAction(), "ファイル(&F)"}, {MnuSet->menuAction(), "設定(&S)"},
        {MnuEdit->menuAction(), "編集(&E)"}, {MnuTool->menuAction(), "ツール(&T)"},
        {MnuView->menuAction(), "表示(&V)"}, {MnuHelp->menuAction(), "ヘルプ(&H)"},
        {MnuHelpVersion, "バージョン情報(&V)..."}, {MnuHelpUsage, "使用方法(&U)..."},
        {MnuViewReDraw, "フォントの再表示(&R)"}, {MnuViewInterface, "インターフェース状態(&I)"},
        {MnuViewProgressBar, "進捗バー変更(&P)"}, {MnuViewClockOff, "時間表示変更(&C)"},
        {MnuViewPrinterName, "プリンター名表示(&N)"}, {MnuToolMakeROMData, "ＲＯＭデータ作成(&R)..."},
        {MnuToolAddModel, "機種名追加(&M)..."}, {MnuToolAddCodePage, "コードページ追加(&P)..."},
        {MnuToolAddINChar, "国際文字追加(&I)..."}, {MnuToolFontConvert, "フォント変換(&C)..."},
        {MnuToolMakeCG, "漢字フォントデータ作成(&K)..."}, {MnuToolViewROMData, "ＲＯＭデータ表示(&D)..."},
        {MnuToolViewModelData, "機種データ表示(&O)..."}, {MnuToolViewCPINData, "コードページ・国際文字表示(&N)..."},
        {MnuEditFont, "フォント編集(&E)..."}, {MnuEditSpace, "消去(&D)"}, {MnuEditCut, "カット(&T)"},
        {MnuEditCopy[0], "コピー１(&C)"}, {MnuEditCopy[1], "コピー２"}, {MnuEditCopy[2], "コピー３"},
        {MnuEditPaste[0], "貼り付け１(&P)"}, {MnuEditPaste[1], "貼り付け２"}, {MnuEditPaste[2], "貼り付け３"},
        {MnuSetCodePageT->menuAction(), "コードページ(&C)"}, {MnuSetFontTypeT->menuAction(), "フォントタイプ(&F)"},
        {MnuSetROMVersion, "ＲＯＭバージョン名設定(&R)..."}, {MnuSetModelName, "機種名設定(&M)..."},
        {MnuSetInterface, "インターフェース設定(&I)..."}, {MnuSetClearCareer, "履歴消去(&A)"},
        {MnuSetINChar, "国際文字"}, {MnuSetCodePage[0], "未設定"},
        {MnuSetFontType[0], "フォントＡ"}, {MnuSetFontType[1], "フォントＢ"},
        {MnuSetFontType[2], "フォントＣ"}, {MnuSetFontType[3], "フォントＤ"},
        {MnuFileNew, "新規作成(&N)"}, {MnuFileOpen, "開く(&O)..."},
        {MnuFileReadFont, "フォントデータ読み込み(&R)..."}, {MnuFileSave, "名前を付けて保存(&S)..."},
        {MnuFileSendROMData, "ＲＯＭデータを転送(&T)..."}, {MnuFileGetROMData, "ＲＯＭデータを受信(&G)..."},
        {MnuFileNVUserSet, "ＮＶユーザー登録(&U)..."}, {MnuFilePrintForm, "フォーム印刷(&P)"},
        {MnuFilePrintList, "フォントリスト印刷(&L)"}, {MnuFileTestPrint, "テスト印字(&T)..."},
        {MnuFileExit, "終了(&X)"},
    });
}

void Main::EnterSystemError() {
    // With this flag set, UnloadMain skips saving the settings.
    systemError_ = true;
    for (QLabel *l : {LblROMFile, LblModelName, LblROMVersion, LblCodePage, LblFontType, LblFontSize}) l->hide();
    PrintOnSurface(QStringLiteral("     SYSTEM ERROR!"), TimesFont(36, true, true), QColor(0xFF, 0, 0));
    // Whole menus are disabled, but only New, Open and Test Print in the File menu; the other File
    // items keep their state.
    for (QMenu *m : {MnuSet, MnuEdit, MnuTool, MnuView}) m->menuAction()->setEnabled(false);
    MnuFileNew->setEnabled(false);
    MnuFileOpen->setEnabled(false);
    MnuFileTestPrint->setEnabled(false);
    // The career list is cleared through its installed handler, if there is one.
    CallHandler(Handlers.MnuSetClearCareer);
    ShowStatus(QStringLiteral("Please check the environment."));
}

void Main::ShowTableHeads() {
    LblCodePage->setText(ShownCodePage);
    for (int c = 0; c < int(LblCodeL.size()); ++c) LblCodeL[std::size_t(c)]->setText(TableColumnHead(c));
    for (int r = 0; r < int(LblCodeH.size()); ++r) LblCodeH[std::size_t(r)]->setText(TableRowHead(r));
}

// Disabling the group disables each held item. Exit, Clock off and Interface status are outside
// the group, so they stay usable.
void Main::SetCommandsHeld(bool held) { heldItems_->setEnabled(!held); }

void Main::SetStatusText(const QString &text) {
    // The text is always stored, so it comes back once the exit-wait notice goes away.
    statusText_ = text;
    if (!exitWaits_) StBar->panel1->setText(statusText_);
}

void Main::ShowExitWaits(bool waits) {
    // Asking for the state already shown does nothing, so the stored status text is not written
    // again.
    if (waits == exitWaits_) return;
    exitWaits_ = waits;
    StBar->panel1->setText(waits ? QStringLiteral(" Exit waits for the running command to end.") : statusText_);
}

bool UnloadMain() {
    Main *m = MainWin();
    // If the user declines, the window stays and nothing is saved.
    if (!AskBeforeExit()) return false;
    // The window is hidden and its events are processed before the settings are saved.
    m->hide();
    DoEvents();
    // The SYSTEM ERROR state keeps the settings file as it was.
    if (!m->SystemError()) SaveSettings();  // a failure is ignored
    return true;
}

void Main::closeEvent(QCloseEvent *e) {
    // Exit during a command waits for its running step to end, so that the
    // settings file is written after what the command changed (the
    // recent-file list) and no step is cut off halfway.
    if (CommandGuard::Busy()) {
        // The close is ignored here. CommandGuard::PutOffExit is called so that the exit can
        // follow once the command ends.
        CommandGuard::PutOffExit();
        e->ignore();
        return;
    }
    if (!UnloadMain()) {
        e->ignore();
        return;
    }
    e->accept();
    // The application quits after the window accepts its close.
    QApplication::quit();
}

}  // namespace vx
