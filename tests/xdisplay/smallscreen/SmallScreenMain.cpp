// Entry point of the tests on a small X screen at a large scale: an Xvfb of
// their own whose screen (VX_X_SCREEN, "1024x768x24" when not set) is smaller
// than the program's windows at the scale VX_X_SCALE ("2" when not set), on
// the xcb platform, under the window manager VX_X_WM names (none when not
// set).
#include "XProgram.h"

#include <cstdlib>

int main(int argc, char **argv) {
    const char *screen = std::getenv("VX_X_SCREEN");
    const char *scale = std::getenv("VX_X_SCALE");
    const char *wm = std::getenv("VX_X_WM");
    return vxtest::x::RunOnOwnXServer(argc, argv, screen && *screen ? screen : "1024x768x24",
                                      scale && *scale ? scale : "2", wm ? wm : "");
}
