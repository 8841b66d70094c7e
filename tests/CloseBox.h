// The close box of a window (and Alt+F4): see PressCloseBox in TestSupport.h.
#pragma once

#include "TestSupport.h"
