// Keeps a second command from starting while one runs. A command of the main
// window may let events run (waits, progress steps, status texts, its
// dialogs), and a command started meanwhile would read or change the image,
// the set or the files under the running one. While a CommandGuard is held:
// - the main window's menu items are off, and their keys with them, except
//   Exit and the two View items that only show something (Clock off,
//   Interface status); when the last guard ends every item is as the program
//   set it meanwhile, since commands enable and disable items as they run;
// - clicks on the glyph table and its page buttons are ignored;
// - user input to the window the guard was given (a dialog whose step is
//   running) is ignored; windows the command opens meanwhile take input;
// - Exit (Ctrl+Q, File > Exit, the close box) waits for the step that runs
//   (PutOffExit), and the status bar says so. Exit reaches the main window
//   only while no modal dialog is shown: the toolkit drops the close box of a
//   window that a modal dialog blocks and takes no clicks for it, and the
//   main window's Ctrl+Q acts only while that window is the active one. So
//   an Exit waits for a step of the main window's own (the maker's load, an
//   Open's read, a Save as's write) and never for a dialog's. It acts before the command opens a further dialog or
//   file dialog for the user, or when the last guard ends, whichever comes
//   first: it asks what Exit asks; if the user goes on, the command opens no
//   further window and the main window closes once the last guard has ended.
// The guard knows the main window only through what the window hands it
// (SetMainWindow), so it stands below the window.
// Guards nest; everything comes back when the outermost one ends.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vx {

class CommandGuard {
public:
    explicit CommandGuard(QWidget *window = nullptr);
    ~CommandGuard();
    CommandGuard(const CommandGuard &) = delete;
    CommandGuard &operator=(const CommandGuard &) = delete;

    // True while any guard is held.
    static bool Busy();
    // Exit was asked for while Busy(): it waits for the running step.
    static void PutOffExit();

    // What the main window hands over as it is made.
    struct MainWindowHooks {
        std::function<void(bool held)> holdCommands;  // its held menu items off (true) or on again
        std::function<void(bool waits)> showExitWaits;  // the status bar says an Exit waits, or no longer
        std::function<bool()> askBeforeExit;  // what Exit asks first; false: the user keeps the program
    };
    // The main window is closed again when a put-off Exit acts. nullptr when
    // it goes.
    static void SetMainWindow(QWidget *window, MainWindowHooks hooks);

private:
    QPointer<QWidget> window_;
};

// Adds to the menu an item (with its shortcut key, when one is given) whose
// command runs under a CommandGuard given window. While refused() says so,
// the item does nothing and takes no guard.
QAction *AddGuardedItem(QMenu *menu, const QString &caption, const QKeySequence &key, QWidget *window,
                        std::function<void()> command, std::function<bool()> refused = {});

}  // namespace vx
