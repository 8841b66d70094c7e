// Where the windows the program places itself stand: placed once, as they
// are first shown, and never moved by the program after that.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vx::platform {

// Where a frame of that size stands: centred on `over`, moved inside the
// area where it would stand out of it, and on an axis where it is larger
// than the area, at the area's start (so that its title bar and menu bar can
// be reached).
QPoint FramePlace(QSize frame, const QRect &over, const QRect &area);

// Places a window's frame (the window manager's frame round it, if any)
// once, as the window is first shown: centred on the screen's available
// area, or on the frame of `over` (a shown window) when one is given, by
// FramePlace. Called before the show, or from the window's show event;
// best before anything makes the window's window-system window (a dialog
// standing over it does), so that the window system is asked to put the
// frame, not the window, there. The frame is the one the window manager has
// told for the window (converted to the toolkit's pixels), else the last one
// seen round a window of the program; where none has been seen yet, the
// show waits a short while for the window manager's answer. Once the window
// manager has framed the window (at its first exposure, where none frames
// it), a frame that turned out larger or smaller than the one it was placed
// by is put where a frame of its size stands. From then on the program
// never moves the window: where the user or the window manager puts it, it
// stays, through later shows and calls.
void PlaceOnFirstShow(QWidget *window, const QWidget *over = nullptr);

// The waits for a window manager's answer at a show so far: the shows that
// waited, and how many of those waits no answer ended. A window manager that
// leaves one unanswered is not waited on again.
struct FrameWaits {
    int waited = 0;
    int unanswered = 0;
};
FrameWaits FrameWaitsSoFar();

}  // namespace vx::platform
