// Entry point of the tests on a real X display, at scale 1 on the default
// screen, under the window manager VX_X_WM names (none when not set).
#include "XProgram.h"

#include <cstdlib>

int main(int argc, char **argv) {
    const char *wm = std::getenv("VX_X_WM");
    return vxtest::x::RunOnOwnXServer(argc, argv, "1280x1024x24", "1", wm ? wm : "");
}
