// Enter and Escape in the printer dialogs. A dialog binds them only where it
// says so (a Cancel button on Escape, STOP on both); otherwise a key that
// reaches the dialog from a text box, a list or an option does nothing, so
// it never presses a button the user did not aim at. A push button with the
// focus still answers Enter itself.
#pragma once

class QKeyEvent;

namespace vx {

// True when the key was Enter, or Escape while escapeBound is false, and was
// taken here; the dialog then passes nothing on.
bool SwallowUnboundKey(QKeyEvent *e, bool escapeBound);

}  // namespace vx
