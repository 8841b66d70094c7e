// Entry point of the tests on a real X display: an Xvfb of their own, the
// xcb platform whatever the environment names (the rest of the suite runs
// offscreen), then the toolkit and the program's handlers.
#include "TestProgram.h"
#include "XDisplay.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    vxtest::x::XServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "No X display for the tests: %s\n", server.error().c_str());
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_SCALE_FACTOR", "1");
    return vxtest::RunTestProgram(argc, argv);
}
