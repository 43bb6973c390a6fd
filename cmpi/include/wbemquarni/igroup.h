// Initiator groups. The getter appends to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/filer.h"

struct IGroupInfo {
    const char* mName;
    const char* mRegistryAlias; ///< The name that people see: the group's own until it is given another.
    const char* mOS;
    const char* mType; ///< "fcp" or "iscsi".
    int mALUAenabled;
    VRKList mInitiators; ///< Their names, as texts.
    VRKList mMappedLUNs; ///< Their paths, as texts.
};
QUARN_RECORD(IGroupInfo, freeIGroup, freeIGroupInfo)

QUARN_API void getIGroupInfo(const Filer* filer, const char* lunPath, const char* name, const char* initiator,
                             const char* protocol, VRKList groups, QUARNStatus* status);
