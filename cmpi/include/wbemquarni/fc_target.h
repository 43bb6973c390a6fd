// FC target adapters. The getter appends to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/filer.h"

struct FCTargetInfo {
    const char* mAdapter;
    const char* mPortName; ///< As in "50:00:00:00:5e:00:53:c0".
    const char* mState;
    int mOnFabric;
    uint64_t mSpeed; ///< Bits a second.
    uint64_t mMaxSpeed;
};
QUARN_RECORD(FCTargetInfo, freeFCTarget, freeFCTargetInfo)

QUARN_API void getFCTargetInfo(QUARNStatus* status, const Filer* filer, const char* adapter,
                               const char* portName, VRKList targets);
