// Entry point of the tests on a real X display: an Xvfb of their own, the
// xcb platform whatever the environment names (the rest of the suite runs
// offscreen), then the toolkit and the program's handlers.
#include "InstallHandlers.h"
#include "XDisplay.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QTemporaryDir>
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
    // The toolkit's file dialog keeps its history in the user's settings;
    // each run keeps its own.
    QTemporaryDir settingsHome;
    if (settingsHome.isValid()) qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    vx::InstallHandlers();
    return RUN_ALL_TESTS();
}
