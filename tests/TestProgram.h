// What every test program runs once its platform is chosen: its own file
// dialog history, the toolkit, fast clocks, the program's handlers, the modal
// stand-in's reports turned into test failures, then the tests.
#pragma once

#include "InstallHandlers.h"
#include "ModalChecks.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vxtest {

inline int RunTestProgram(int &argc, char **argv) {
    // The toolkit's file dialog keeps its history (last folder, recent
    // places) in the user's settings; each test program keeps its own, so no
    // run sees what an earlier one left there.
    QTemporaryDir settingsHome;
    if (settingsHome.isValid()) qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    vx::InstallHandlers();
    InstallModalChecks();
    return RUN_ALL_TESTS();
}

}  // namespace vxtest
