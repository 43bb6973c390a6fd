// Aggregates and volumes. The getters append to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/filer.h"

enum AggregateTypeEnum {
    AGGREGATE_TYPE_UNKNOWN,
    AGGREGATE_TYPE_AGGR,
    AGGREGATE_TYPE_TRAD,
    AGGREGATE_TYPE_ALL
};

struct AggregateInfo {
    const char* mName;
    const char* mUUID;
    AggregateTypeEnum mType;
    const char* mState;
    const char* mRaidStatus;
    uint64_t mSizeTotal; ///< In bytes.
    uint64_t mSizeAvailable;
    uint64_t mNumberOfBlocks; ///< Of 512 bytes.
    uint64_t mConsumableBlocks;
    uint16_t mDataRedundancy; ///< Its plexes.
    uint16_t mPackageRedundancy;
    uint16_t mNumRaidsInPlex;
    uint16_t mHealthState;
    VRKList mExtentStatus; ///< A list of uint16.
};
QUARN_RECORD(AggregateInfo, freeAggregate, freeAggregateInfo)

QUARN_API void getAggregateInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                                AggregateTypeEnum type, int keysOnly, VRKList aggregates);

enum VolumeTypeEnum { VOLUME_TYPE_UNKNOWN, VOLUME_TYPE_VARN, VOLUME_TYPE_TRAD, VOLUME_TYPE_ALL };

struct VolumeInfo {
    const char* uuid;
    const char* name;
    const char* aggregate; ///< The name of the aggregate that holds it.
    VolumeTypeEnum type;
    int isroot;
    const char* state;
    const char* raidstatus;
    uint64_t sizetotal;
    uint64_t sizeavailable;
    int8_t plexcount;
    uint16_t packageredundancy;
    uint8_t percentreserve;
    uint8_t isunrecoverable;
};
QUARN_RECORD(VolumeInfo, freeVolume, freeVolumeInfo)

QUARN_API void getVolumeInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                             const char* aggregate, VolumeTypeEnum type, int details, VRKList volumes);

/// Zero too when there is no such volume.
QUARN_API int isVolumeOnline(const Filer* filer, const char* volume, int isUUID, QUARNStatus* status);
/// A new text. Fails when no volume is the root.
QUARN_API char* getRootVolumeName(QUARNStatus* status, const Filer* filer);
