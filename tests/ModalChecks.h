// What the modal stand-in reports becomes a test failure: a dialog its
// driver left open fails the running test, naming the dialog, and each
// driven modal loop is bounded as a hang, so a dialog that never closes ends
// the test program, saying which dialog it was.
#pragma once

#include "Hang.h"
#include "platform/Modal.h"

#include <gtest/gtest.h>
#include <memory>

namespace vxtest {

inline void InstallModalChecks(int seconds = kHangSeconds) {
    vx::platform::SetModalLeftOpenHook([](const QString &dialog) {
        ADD_FAILURE() << "dialog left open by its driver: " << dialog.toStdString();
    });
    vx::platform::SetModalLoopWatch([seconds](const QString &dialog) -> std::shared_ptr<void> {
        return std::make_shared<HangWatchdog>("the modal loop of " + dialog.toStdString(), seconds);
    });
}

}  // namespace vxtest
