// The main window's start-up road and the commands of the shell itself.
#include "core/Common.h"
#include "core/MainFile.h"
#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/RegData.h"
#include "core/Settings.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QDir>

namespace vx {

void Main::Startup(const QString &args) {
    // The single-instance check and the program folder are settled by main()
    // before the window exists; AppDir is set by then.
    LangJpn = false;
    InitLoaded = false;
    const bool extended = args.toUpper() == "-E";
    SetToolMenuVisible(extended);
    for (int k = 1; k < 3; ++k) {
        MnuEditCopy[k]->setVisible(extended);
        MnuEditPaste[k]->setVisible(extended);
    }
    RemoveStaleSaveTemporaries(AppDir);
    InitGlobalData();
    ClearCareer();
    DlgParam = QStringLiteral("INIT");
    DlgFlag = false;
    {
        DlgTitle splash(this);
        platform::ShowModal(&splash);
    }
    DoEvents();
    FileNew();
    if (DlgParam == "ERR") EnterSystemError();
    else {
        if (LangJpn) ApplyJapaneseCaptions();
        ReportIgnoredRomSets();
    }
    if (Handlers.MnuSetInterface) Handlers.MnuSetInterface();
    DlgParam.clear();
    Starting = false;
}

void Main::StartAndShow(const QString &args) {
    // Placed before the start-up road: the splash standing over the window
    // makes its window-system window. The show places it again if the road
    // has changed its size (its menus).
    adjustSize();
    platform::PlaceOnFirstShow(this);
    Startup(args);
    adjustSize();
    show();
}

void RegisterCoreHandlers() {
    Handlers.MnuFileNew = [] { FileNew(); };
    Handlers.MnuFileExit = [] { MainWin()->close(); };
    Handlers.MnuSetClearCareer = [] { ClearCareer(); };
    Handlers.MnuViewProgressBar = [] {
        Main *m = MainWin();
        // The border toggles between none and a fixed single line.
        const bool bordered = m->PrBar->property("vxBorder").toBool();
        m->PrBar->setProperty("vxBorder", !bordered);
        m->PrBar->setStyleSheet(!bordered ? QStringLiteral("QProgressBar { border: 1px solid black; }") : QString());
        m->PrBar->setValue(100);
        m->PrBar->show();
        WaitMs(1000);
        m->PrBar->hide();
        m->PrBar->setValue(0);
    };
    Handlers.MnuViewClockOff = [] {
        StatusBarBox *s = MainWin()->StBar;
        s->setClock(!s->clockOn);
    };
    Handlers.MnuHelpVersion = [] {
        DlgParam.clear();
        ShowStatus(QStringLiteral("Version Information"));
        {
            DlgTitle box(MainWin());
            platform::ShowModal(&box);
        }
        ShowStatus(QString());
    };
    Handlers.MnuHelpUsage = [] {
        ShowStatus(QStringLiteral("View of Usage"));
        DlgUsage dlg(MainWin());
        platform::ShowModal(&dlg);
    };
}

}  // namespace vx
