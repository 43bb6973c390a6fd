// Snapshots of volumes. The getter appends to the caller's list; a null filter selects everything.
#pragma once

#include "wbemquarni/volume.h"

struct SnapshotInfo {
    const char* mName; ///< Unique within its volume.
    const char* mVolume;
    const char* mVolumeUUID;
    uint64_t mCreationTime; ///< In seconds since 1970.
    uint64_t mSize;         ///< The bytes that only this snapshot holds.
};
QUARN_RECORD(SnapshotInfo, freeSnapshot, freeSnapshotInfo)

QUARN_API void getSnapshotInfo(QUARNStatus* status, const Filer* filer, const char* volumeUUID,
                               const char* volume, const char* name, VolumeTypeEnum type, VRKList snapshots);
