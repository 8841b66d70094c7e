// The start of a test program on a real X display: an Xvfb of its own with
// the given screen, a window manager when one is named, the xcb platform at
// the given scale whatever the environment names (the rest of the suite runs
// offscreen), then the toolkit and the program's handlers.
#pragma once

#include "TestProgram.h"
#include "XDisplay.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vxtest::x {

inline int RunOnOwnXServer(int argc, char **argv, const std::string &screen, const char *scale,
                           const std::string &windowManager = std::string()) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    XServer server(screen);
    if (!server.ok()) {
        std::fprintf(stderr, "No X display for the tests: %s\n", server.error().c_str());
        return 1;
    }
    std::unique_ptr<WindowManager> wm;
    if (!windowManager.empty()) {
        wm = std::make_unique<WindowManager>(server.display(), windowManager);
        if (!wm->ok()) {
            std::fprintf(stderr, "No window manager for the tests: %s\n", wm->error().c_str());
            return 1;
        }
        if (!WindowManagerStarted(server.display())) {
            std::fprintf(stderr, "No window manager for the tests: %s did not finish its start\n",
                         windowManager.c_str());
            return 1;
        }
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_SCALE_FACTOR", scale);
    // Pointers from the X server's own cursor font, not a cursor theme: a
    // theme's hourglass is animated, and one frame of it cannot be told
    // from the same pointer in another frame.
    qputenv("XCURSOR_PATH", "/nonexistent");
    qunsetenv("XCURSOR_THEME");
    return RunTestProgram(argc, argv);
}

}  // namespace vxtest::x
