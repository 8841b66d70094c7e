// How a modal window of the program stands on the screen and where the
// keyboard goes once it has closed. Dialogs have a parent, the window they
// stand over. Boxes and file dialogs are made without one (nothing else owns
// them, and no window that goes away while one is open takes it along), and
// stand over the window they ask for through the window system: transient
// for it, so that a window manager keeps them above it and iconifies them
// with it. Each runs in its modal loop through ExecModal.
#pragma once

class QDialog;
class QWidget;

namespace vx::platform {

// The program's main window: what a question stands over when no other
// window of the program is active. nullptr: none.
void SetMainWindow(QWidget *window);

// The window a box or file dialog opened now asks for: the open modal dialog,
// else the active window, else the main window; the first of them that is
// shown and not iconified. When each shown one is iconified, the first of
// those; nullptr when none is shown.
QWidget *AskingWindow();

// Runs a modal window in its modal loop over its owner and returns what the
// loop returns. The owner is the window's parent's window, or for a window
// made without a parent the asking window, which it is made transient for.
// An iconified owner is brought back from its icon first, so that the window
// comes up in sight over it.
//
// A window shown while another program holds the keyboard (on X11: the X
// server's focus lies on another program's window, or follows the pointer
// and the pointer lies over another program's window) is one the program
// raised by itself, a message at the end of a command the user left
// running: it comes up without taking the keyboard, marked as demanding the
// user's attention where a window manager runs, and takes the keyboard once
// the user comes back to the program (a window of the program gets the
// focus, or the pointer comes over the window where the keys follow it).
//
// Once the loop has returned, the keyboard goes back to the owner (or to the
// modal window still shown that blocks it) where it would otherwise go
// nowhere. On X11 that is where the X server's focus lies on no window, on a
// window of the program that cannot take keys itself, or follows the pointer
// (PointerRoot, the root window) and the pointer lies over a window of the
// program: a window manager would give it back, but with none the X server
// leaves the focus where it was, and the toolkit may have missed that it lies
// on the owner already (it hands the focus of a blocked window on to the
// dialog that blocks it, and when the X server refuses that no focus change
// follows), so the owner's keys (Ctrl+O, Ctrl+Q) would act on nothing. The
// focus stays with another program, where the user works, also where it
// follows the pointer and the pointer lies over another program's window or
// none, and with another shown window of the program; neither is raised
// over. Off X11, where the program cannot tell, the owner asks for the
// keyboard when no window of the program is active, and the window system
// decides.
int ExecModal(QDialog *window);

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
