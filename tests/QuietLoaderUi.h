// A start-up loader display that shows nothing, for tests and benchmarks
// that only look at what the loader read. It needs no test framework, so the
// benchmarks include it as well.
#pragma once

#include "core/RegData.h"

namespace vxtest {

class QuietLoaderUi : public vx::LoaderUi {
public:
    void setProgress(int) override {}
    void setMessage(const QString &) override {}
};

}  // namespace vxtest
