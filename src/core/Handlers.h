// The event handlers of the main window. Each subsystem installs the handlers
// of its own commands here from its Register...Handlers function, and the
// program calls every one of them once at start (src/InstallHandlers.cpp);
// the window connects every menu item and control to its entry. Libraries
// below a subsystem reach it only through these entries.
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
    // Drawing of the glyph table (installed by the glyph table): the current
    // code page, or the table the view state names (DrawShownTable).
    Fn DrawCodePageTable, DrawShownTable;
};

inline MainHandlerTable Handlers;

// Calls the entry when it is installed.
inline void CallHandler(const MainHandlerTable::Fn &f) {
    if (f) f();
}

// The core's own commands.
void RegisterCoreHandlers();
void RegisterFileOpenHandlers();   // File > Open, recent files
void RegisterFileSaveHandlers();   // Save as, Read Font data, Font Convert

}  // namespace vx
