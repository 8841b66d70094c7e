// What the Make ROM Data command tests start from: one model, one code page
// and one registered ROM data set (PT-310 V1.00) to rework.
#pragma once

#include "core/SharedData.h"

namespace vxtest {

inline void RegisterOneSetToRework() {
    using namespace vx;
    Models[1] = "TTM-T88";
    ModelCount = 1;
    CodePages[1] = "207FAlphanumeric";
    RomCount = 1;
    RomData[1][SetNameRow] = "PT-310;V1.00";
    RomData[1][GeometryRow] = "12241203";
    RomData[1][FlagsRow] = "003R";
    RomData[1][PresenceRow] = "1";
}

}  // namespace vxtest
