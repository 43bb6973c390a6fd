// Plexes and RAID groups. A plex is one whole copy of an aggregate's data, and is made of RAID groups.
//
// The list getters append to the caller's list; a null filter selects everything. A block has 512 bytes.
#pragma once

#include "wbemquarni/filer.h"

struct PlexInfo {
    const char* mName; ///< As in "/aggr0/plex0".
    uint16_t mExtentStatus;
    uint16_t mHealthState;
    uint16_t mPackageRedundancy;
    uint16_t mNumRaidsInPlex;
    uint64_t mNumberOfBlocks;
};
QUARN_RECORD(PlexInfo, freePlex, freePlexInfo)

QUARN_API void getPlexInfo(QUARNStatus* status, const Filer* filer, const char* name,
                           const char* aggregateUUID, const char* raidGroup, VRKList plexes);
/// A new text; null with a good status when there is no such plex.
QUARN_API char* getAggregateUUIDFromPlexName(QUARNStatus* status, const Filer* filer, const char* plex);

struct RAIDInfo {
    const char* mName; ///< As in "/aggr0/plex0/rg0".
    uint16_t mExtentStatus;
    uint16_t mHealthState;
    uint16_t mPackageRedundancy;
    uint16_t mExtentStripeLength; ///< Its disks, those for parity included.
    uint64_t mNumberOfBlocks;     ///< With parity,
    uint64_t mConsumableBlocks;   ///< and without.
};
QUARN_RECORD(RAIDInfo, freeRAIDInfo, freeRAIDInfoList)

QUARN_API void getAllRAIDInfo(QUARNStatus* status, const Filer* filer, const char* plex, VRKList groups);
/// Fails when there is no such group. A minimal record holds only the name, and costs no request.
QUARN_API RAIDInfo* getRAIDInfo(QUARNStatus* status, const Filer* filer, const char* name, int minimal);
QUARN_API int doesRAIDExist(QUARNStatus* status, const Filer* filer, const char* name);
/// A new text; null with a good status when the disk is in no RAID group.
QUARN_API char* getRAIDFromDiskName(QUARNStatus* status, const Filer* filer, const char* disk);

/// Appends the ExtentStatus values of an aggregate or volume to a list of uint16, the gravest first.
QUARN_API void getExtentStatusStates(QUARNStatus* status, const char* state, const char* raidStatus,
                                     VRKList values);
