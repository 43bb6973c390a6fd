// What could be made of the spare disks.
#pragma once

#include "wbemquarni/filer.h"

/// Spare disks of one type and size: only those can share a RAID group.
struct SpareDiskPool {
    uint32_t mDataDisksPerRAID; ///< Of the largest group that they could form.
    uint64_t mDiskSize;         ///< In bytes.
};
QUARN_RECORD(SpareDiskPool, freeSpareDiskPool, freeSpareDiskPools)

/// Appends the pools that have disks enough for the layout, by type and then by size. `raidSize` gets the
/// number of disks in the largest group of all. The reserved arguments are 0.
QUARN_API void sortSpareDisksIntoEligiblePools(const Filer* filer, uint16_t parityDisks, int mirrored,
                                               int reserved1, int reserved2, int reserved3,
                                               unsigned* raidSize, VRKList pools, QUARNStatus* status);
