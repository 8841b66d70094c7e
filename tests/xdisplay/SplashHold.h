// Holding the start-up loader while its splash is shown, so that a test can
// read where the splash stands before the load goes on.
#pragma once

#include "core/Common.h"
#include "core/DlgTitle.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>

namespace vxtest::x {

// From now on, the loader's waits (which let events run) hold it while the
// splash is shown until `released` is true, as a slow load holds it. The
// test clears the hook (SetEventsRunHook({})) when it is done.
inline void HoldTheLoaderWhileTheSplashIsShown(const bool &released) {
    auto holding = std::make_shared<bool>(false);
    vx::SetEventsRunHook([&released, holding] {
        if (*holding || released || !qobject_cast<vx::DlgTitle *>(QApplication::activeModalWidget())) return;
        *holding = true;
        while (!released) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        *holding = false;
    });
}

}  // namespace vxtest::x
