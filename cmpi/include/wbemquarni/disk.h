// Disks. The getter appends to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/filer.h"

/// The primordial pool that a disk belongs to. support/block.h has the RAID states of each.
enum DiskStateEnum { DISK_STATE_INVALID, DISK_STATE_SPARE, DISK_STATE_PRESENT, DISK_STATE_OTHER };

struct DiskInfo {
    const char* mName;
    const char* mDiskUID; ///< Names its performance object.
    const char* mRaidState;
    const char* mDiskType;
    const char* mVendor;
    const char* mModel;
    const char* mSerialNumber;
    const char* mFirmwareRevision;
    uint32_t mRPM;
    uint64_t mPhysicalSpace; ///< In bytes.
};
QUARN_RECORD(DiskInfo, freeDisk, freeDiskInfo)

/// The two lists of RAID states end with a null, and are compared without regard to case. `exclude` says
/// which of them applies.
QUARN_API void getDiskInfo(QUARNStatus* status, const Filer* filer, const char* name,
                           const char* const* includedStates, const char* const* excludedStates, int exclude,
                           VRKList disks);
QUARN_API void getMemberDisks(QUARNStatus* status, const Filer* filer, const char* raidGroup,
                              const char* aggregateUUID, VRKList disks);

/// 1 when the storage system has a spare disk, 0 when it has none, -1 when it could not be asked.
QUARN_API int filerHasSpares(const Filer* filer);
