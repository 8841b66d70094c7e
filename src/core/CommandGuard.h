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
// - Exit (Ctrl+Q, File > Exit, the close box) is put off until the last
//   guard ends, and then runs as it always does.
// The guard knows the main window only through what the window hands it
// (SetMainWindow), so it stands below the window.
// Guards nest; everything comes back when the outermost one ends.
#pragma once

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
    // Exit was asked for while Busy(): the main window is closed again once
    // the last guard has ended.
    static void CloseWhenDone();
    // The main window hands itself over as it is made: holdCommands(true)
    // turns its held menu items off, (false) on again; it is closed again
    // after a put-off Exit. nullptr when it goes.
    static void SetMainWindow(QWidget *window, std::function<void(bool held)> holdCommands);

private:
    QPointer<QWidget> window_;
};

}  // namespace vx
