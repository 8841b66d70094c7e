// Entry point of the tests on a small X screen at a large scale: an Xvfb of
// their own whose screen (VX_X_SCREEN, "1024x768x24" when not set) is smaller
// than the program's windows at the scale VX_X_SCALE ("2" when not set), on
// the xcb platform.
#include "TestProgram.h"
#include "XDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    const char *screen = std::getenv("VX_X_SCREEN");
    const char *scale = std::getenv("VX_X_SCALE");
    vxtest::x::XServer server(screen && *screen ? screen : "1024x768x24");
    if (!server.ok()) {
        std::fprintf(stderr, "No X display for the tests: %s\n", server.error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_SCALE_FACTOR", scale && *scale ? scale : "2");
    return vxtest::RunTestProgram(argc, argv);
}
