// The File menu's commands that the start-up, the other commands and the
// ROM data set maker share.
#pragma once

namespace vx {

// File > New: resets the ROM state after the question; the result is in
// DlgFlag (false = reset, true = the user declined).
void FileNew();

}  // namespace vx
