// How a question or a file dialog stands on the screen: over the window it
// asks for, with the normal pointer. Boxes and file dialogs are made without
// a parent (nothing else owns them, and no window that goes away while one is
// open takes it along), and stand over that window through the window
// system: transient for it, so that a window manager keeps them above it and
// iconifies them with it.
#pragma once

class QWidget;

namespace vx::platform {

// The program's main window: what a question stands over when no other
// window of the program is active. nullptr: none.
void SetMainWindow(QWidget *window);

// The window a box or file dialog opened now asks for: the open modal dialog,
// else the active window, else the main window; only a shown one that is not
// iconified. When each is iconified, the first of them is brought back from
// its icon and is the one; nullptr when none is shown.
QWidget *AskingWindow();

// Makes a window not yet shown transient for owner's window (nothing for
// nullptr, or for a window that is the owner itself).
void StandOver(QWidget *window, QWidget *owner);

// After a modal window of the program has closed: the window it stood over
// takes the keyboard back, unless a shown window of the program has it.
// A window manager would give it back; without one the X server leaves its
// focus where it was: on the root window, or on the owner itself when the
// user put it there while the dialog was shown. The toolkit hands such a
// focus on to the dialog that blocks the owner and, when the X server
// refuses that, never learns that the owner holds the focus again (no focus
// change comes), so the owner's keys (Ctrl+O, Ctrl+Q) would act on nothing
// until the focus went elsewhere and back.
void GiveKeyboardBack(QWidget *owner);

// Shows the normal pointer while a question or a file dialog is up, also
// over the hourglass of a long operation (the application's override
// pointer); the hourglass comes back when it goes.
class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    bool pushed_ = false;
};

}  // namespace vx::platform
