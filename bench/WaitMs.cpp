// The CPU a 100 ms wait costs while it lets events run (at the real time
// scale): the wait sleeps on one timer, so the CPU column stays near zero.
#include "core/Common.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WaitMs100(benchmark::State &state) {
    const double scale = vx::platform::TimeScale();
    vx::platform::SetTimeScale(1.0);
    for (auto _ : state) vx::WaitMs(100);
    vx::platform::SetTimeScale(scale);
}
BENCHMARK(BM_WaitMs100)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
