// The event handlers of the main window. Each subsystem installs the handlers
// of its own commands here from its Register...Handlers function; the window
// connects every menu item and control to its entry.
#pragma once

#include <QString>
#include <functional>

namespace vx {

struct MainHandlerTable {
    using Fn = std::function<void()>;
    using FnI = std::function<void(int)>;
    // File
    Fn MnuFileNew, MnuFileOpen, MnuFileReadFont, MnuFileSave, MnuFileSendROMData, MnuFileGetROMData,
        MnuFileNVUserSet, MnuFilePrintForm, MnuFilePrintList, MnuFileTestPrint, MnuFileExit;
    FnI MnuFileCareer;
    // Set
    FnI MnuSetCodePage, MnuSetFontType;
    Fn MnuSetINChar, MnuSetROMVersion, MnuSetModelName, MnuSetInterface, MnuSetClearCareer;
    // Edit
    Fn MnuEditFont, MnuEditSpace, MnuEditCut;
    FnI MnuEditCopy, MnuEditPaste;
    // Tool
    Fn MnuToolMakeROMData, MnuToolAddModel, MnuToolAddCodePage, MnuToolAddINChar, MnuToolFontConvert,
        MnuToolMakeCG, MnuToolViewROMData, MnuToolViewModelData, MnuToolViewCPINData;
    // View
    Fn MnuViewReDraw, MnuViewInterface, MnuViewProgressBar, MnuViewClockOff, MnuViewPrinterName;
    // Help
    Fn MnuHelpVersion, MnuHelpUsage;
    // Glyph table
    std::function<void(int button, int x, int y)> PicFontMouseDown;
    Fn PicFontDblClick, CmdBackIN, CmdNextIN;
};

inline MainHandlerTable Handlers;

// Installed once by the main window's constructor.
void RegisterCoreHandlers();
void RegisterFileOpenHandlers();   // File > Open, recent files
void RegisterFileSaveHandlers();   // Save as, Read Font data, Font Convert
void RegisterFontTableHandlers();  // glyph table commands
void RegisterDotEditorHandlers();  // Edit Font, ROM text change
void RegisterPrinterLinkHandlers();
void RegisterPrintHandlers();      // printouts, printer name
void RegisterRegistrationHandlers();
void RegisterKanjiHandlers();

}  // namespace vx
