// Thin seams over the toolkit and the operating system. Nothing else in the
// program shows a message box, a file dialog or a modal dialog, waits, or
// opens a port directly; tests script these seams. Each seam has a file of
// its own; this header brings them all in.
#pragma once

#include "platform/AskingWindow.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/ParallelDevice.h"
#include "platform/Placement.h"
#include "platform/SerialPort.h"
