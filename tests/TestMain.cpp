// Test entry point: a QApplication on the offscreen platform, fast clocks,
// and the modal stand-in's reports turned into test failures.
#include "InstallHandlers.h"
#include "ModalChecks.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    // The toolkit's file dialog keeps its history (last folder, recent
    // places) in the user's settings; each test program keeps its own, so no
    // run sees what an earlier one left there.
    QTemporaryDir settingsHome;
    if (settingsHome.isValid()) qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    vx::InstallHandlers();
    vxtest::InstallModalChecks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
