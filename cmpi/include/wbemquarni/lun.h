// LUNs. The getter appends to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/filer.h"

struct LunInfo {
    const char* mPath;
    const char* mSerialNumber;
    const char* mCloneParent; ///< The path of the LUN it was cloned from, or null.
    int mMapped;
    int mOnline;
    int mReadOnly;
    uint64_t mSize;
    uint64_t mBlockSize;

    // The details, which come from the LUN's volume.
    int mIsRootVolume;
    unsigned mDeltaReservation;
    const char* mState;
    const char* mRaidStatus;
    uint16_t mPackageRedundancy;
    uint16_t mDataRedundancy;
};
QUARN_RECORD(LunInfo, freeLun, freeLunInfo)

QUARN_API void getLunInfo(QUARNStatus* status, const Filer* filer, const char* path, const char* volume,
                          int exposedOnly, int reserved, int details, VRKList luns);

/// getLunInfo of every LUN with its details, keeping only those whose volume has both redundancies. The
/// others are passed over unread, so a caller that wants a few of many LUNs builds no record for the rest.
QUARN_API void getLunInfoWithRedundancy(QUARNStatus* status, const Filer* filer, uint16_t packageRedundancy,
                                        uint16_t dataRedundancy, VRKList luns);

/// The mapped LUNs that have these paths, in their order. However often a request calls it, the LUNs are
/// listed once.
QUARN_API void getMappedLunInfo(QUARNStatus* status, const Filer* filer, VRKList paths, int details,
                                VRKList luns);

/// A new text; null with a good status when no LUN has that serial number.
QUARN_API char* getLunPathBySerialNumber(QUARNStatus* status, const Filer* filer, const char* serialNumber);
