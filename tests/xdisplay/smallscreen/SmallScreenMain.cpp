// Entry point of the tests on a small X screen at a large scale: an Xvfb of
// their own whose screen ("--screen=1024x768x24" when not given) is smaller
// than the program's windows at the scale "--scale=" names ("2" when not
// given), on the xcb platform, under the window manager VX_X_WM names (none
// when not set). ctest gives the screen and the scale on the command line:
// a test's environment holds one variable only (gtest_discover_tests takes
// a list of variables for a list of properties).
#include "XProgram.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
    std::string screen = "1024x768x24", scale = "2";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen=", 9) == 0) screen = argv[i] + 9;
        else if (std::strncmp(argv[i], "--scale=", 8) == 0) scale = argv[i] + 8;
    }
    const char *wm = std::getenv("VX_X_WM");
    return vxtest::x::RunOnOwnXServer(argc, argv, screen, scale.c_str(), wm ? wm : "");
}
