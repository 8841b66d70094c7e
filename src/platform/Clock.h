// The clock seam: every wait and timer interval is scaled here.
#pragma once

namespace vx::platform {

// Every wait and timer interval is scaled by this factor (1 in the program;
// tests lower it so a 2 s wait costs nothing).
double TimeScale();
void SetTimeScale(double s);
int ScaledMs(int ms);

}  // namespace vx::platform
