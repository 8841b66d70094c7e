/*
 * Keeps one global time factor; ScaledMs multiplies positive millisecond intervals by it,
 * truncating.
 */
#include "Clock.h"

namespace vx::platform {

namespace {
double g_scale = 1.0;
}
double TimeScale() { return g_scale; }
void SetTimeScale(double s) { g_scale = s; }
int ScaledMs(int ms) {
    if (ms <= 0) return ms;
    return int(ms * g_scale);
}

}  // namespace vx::platform
