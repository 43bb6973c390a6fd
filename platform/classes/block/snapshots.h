// What a snapshot's extent and its synchronization aspect have in common.
#pragma once

#include "cmpikit/storage_volume.h"
#include "support/extents.h"
#include "support/library.h"

namespace quarn {

inline std::string deviceIdOf(const SnapshotInfo& snapshot)
{
    return Text(encodeSnapshotDeviceID(snapshot.mVolume, snapshot.mName)).string();
}

inline Records<SnapshotInfo> readSnapshot(const Scope& scope, const std::string& deviceId)
{
    const SnapshotId id = splitSnapshotId(scope.broker(), deviceId);
    return readSnapshots(scope.filer(), {.volume = id.volume.c_str(), .name = id.name.c_str()});
}

inline DateTime timeOf(const SnapshotInfo& snapshot)
{
    return {snapshot.mCreationTime * 1000000, false};
}

} // namespace quarn
