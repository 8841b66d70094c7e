// Test entry point: a QApplication on the offscreen platform, fast clocks.
#include "InstallHandlers.h"
#include "platform/Platform.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    vx::InstallHandlers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
