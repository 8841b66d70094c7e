// The main window: the program's only top-level window. Its controls are the
// ones other windows and modules use (progress bar, status bar, glyph table,
// labels, menus, serial port), so they are public.
#pragma once

#include "core/PictureBox.h"
#include "platform/Platform.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <memory>

namespace vx {

// The two-panel status bar: panel 1 messages, panel 2 the clock.
class StatusBarBox : public QWidget {
    Q_OBJECT
public:
    explicit StatusBarBox(QWidget *parent);
    QLabel *panel1;
    QLabel *panel2;
    bool clockOn = true;
    void setClock(bool on);
    void tick();

private:
    QTimer clock_;
};

class Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    // Runs the start-up road (the load handler) on a window not yet shown.
    // args is the command line after the program name, joined by blanks.
    void Startup(const QString &args);
    // What main() calls: places the window, runs the start-up road
    // (Startup), then shows the window where it was placed.
    void StartAndShow(const QString &args);
    // True once the start-up failed (the SYSTEM ERROR state).
    bool SystemError() const { return systemError_; }

    // ---- controls used outside the window ----
    QProgressBar *PrBar;
    StatusBarBox *StBar;
    std::unique_ptr<platform::SerialPort> MSComm;
    PictureBox *PicFont;
    QLabel *LblROMFile, *LblModelName, *LblROMVersion, *LblFontType, *LblFontSize, *LblCodePage;
    std::array<QLabel *, 16> LblCodeL{};
    std::array<QLabel *, 8> LblCodeH{};
    QPushButton *CmdBackIN, *CmdNextIN;
    QWidget *Surface;  // the window's own drawing surface (the SYSTEM ERROR print)

    // ---- menus ----
    QMenu *MnuFile, *MnuSet, *MnuEdit, *MnuTool, *MnuView, *MnuHelp;
    QMenu *MnuSetCodePageT, *MnuSetFontTypeT;
    QAction *MnuFileNew, *MnuFileOpen, *MnuFileReadFont, *MnuFileSave, *MnuFileSendROMData,
        *MnuFileGetROMData, *MnuFileNVUserSet, *MnuFilePrintForm, *MnuFilePrintList,
        *MnuFileTestPrint, *SepaFCareer, *MnuFileExit;
    std::array<QAction *, 10> MnuFileCareer{};
    std::array<QAction *, 61> MnuSetCodePage{};
    QAction *SepaSC, *MnuSetINChar;
    std::array<QAction *, 4> MnuSetFontType{};
    QAction *MnuSetROMVersion, *MnuSetModelName, *MnuSetInterface, *MnuSetClearCareer;
    QAction *MnuEditFont, *MnuEditSpace, *MnuEditCut;
    std::array<QAction *, 3> MnuEditCopy{}, MnuEditPaste{};
    QAction *MnuToolMakeROMData, *MnuToolAddModel, *MnuToolAddCodePage, *MnuToolAddINChar,
        *MnuToolFontConvert, *MnuToolMakeCG, *MnuToolViewROMData, *MnuToolViewModelData,
        *MnuToolViewCPINData;
    QAction *MnuViewReDraw, *MnuViewInterface, *MnuViewProgressBar, *MnuViewClockOff,
        *MnuViewPrinterName;
    QAction *MnuHelpVersion, *MnuHelpUsage;

    // Extended mode is the visibility of the Tool menu.
    bool ExtendedMode() const { return toolVisible_; }
    void SetToolMenuVisible(bool v);
    void ApplyJapaneseCaptions();
    // Writes the shown table's caption and heads (TableRowHead,
    // TableColumnHead) into the head labels.
    void ShowTableHeads();
    void EnterSystemError();
    // Prints text on the window's own surface (top left), as the SYSTEM ERROR state does.
    void PrintOnSurface(const QString &text, const QFont &font, const QColor &color);
    // While a command runs (CommandGuard) every menu item but Exit, Clock off
    // and Interface status is off; afterwards each is as the program set it.
    void SetCommandsHeld(bool held);
    // Panel 1 of the status bar. While an Exit waits for a running command
    // the panel says so, and the texts the command shows meanwhile are kept
    // for when the exit no longer waits.
    void SetStatusText(const QString &text);
    void ShowExitWaits(bool waits);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void buildControls();
    QActionGroup *heldItems_;  // the items a running command keeps off
    bool toolVisible_ = true;
    bool systemError_ = false;
    bool exitWaits_ = false;
    // The last status text the program showed (kept while an Exit waits);
    // panel 1 shows it.
    QString statusText_;
    QImage surfaceImage_;
    friend class SurfaceWidget;
};

// The one main window of this run.
Main *MainWin();
void SetMainWin(Main *w);

// The main window's unload handler: the question about edits
// (AskBeforeExit), then the window hides and, unless in the SYSTEM ERROR
// state, the settings file is written (a failure is ignored). Returns false
// when the user keeps the program running.
bool UnloadMain();

}  // namespace vx
