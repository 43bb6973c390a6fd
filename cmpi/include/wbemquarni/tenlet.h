// Tenlets: the virtual storage units that a storage system hosts.
#pragma once

#include "wbemquarni/filer.h"

// In these two, a text that the storage system leaves out is null.
struct TLStore {
    const char* mIsEtc;
    const char* mPath;
    const char* mStatus;
};

struct TLNet {
    const char* mIPAddress;
    const char* mInterface;
};

struct TenletInfo {
    const char* mName;
    const char* mUUID;
    const char* mIPSpace;
    const TLStore* mTLStores;
    size_t mTLStoresNum;
    const TLNet* mTLNets;
    size_t mTLNetsNum;
};
QUARN_RECORD(TenletInfo, freeTenlet, freeTenletInfo)

/// Appends the tenlet of that name, or all when it is null.
QUARN_API void getTenletInfo(QUARNStatus* status, const Filer* filer, const char* name, VRKList tenlets);
