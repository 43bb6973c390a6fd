// The batteries that protect a storage system's write cache.
#pragma once

#include "wbemquarni/filer.h"

struct BatteryInfo {
    const char* mName;
    const char* mState; ///< "ok", "charging", "low" or "failed".
    uint16_t mChargePercent;
};
QUARN_RECORD(BatteryInfo, freeBatteryInfo, freeBatteryInfos)

/// Appends the battery of that name, or all when it is null.
QUARN_API void getBatteryInfo(const Filer* filer, const char* name, VRKList batteries, QUARNStatus* status);
