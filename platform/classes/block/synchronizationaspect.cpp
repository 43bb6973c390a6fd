// QUARN_SynchronizationAspect: the point in time that each snapshot keeps of its volume.
#include "snapshots.h"

#include <iomanip>
#include <sstream>

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_SynchronizationAspect";

Records<SnapshotInfo> findAspect(Lookup& lookup)
{
    return readSnapshot(lookup, lookup.useInstanceId());
}

/// The path of the volume's logical disk. A broker's own text for a path is meant only for people.
std::string sourceElement(const Scope& scope, const SnapshotInfo& snapshot)
{
    std::ostringstream path;
    path << "QUARN_LogicalDisk.CreationClassName=\"QUARN_LogicalDisk\""
         << ",DeviceID=" << std::quoted(snapshot.mVolumeUUID)
         << ",SystemCreationClassName=" << std::quoted(storageSystemClass)
         << ",SystemName=" << std::quoted(scope.systemName());
    return path.str();
}

void properties(InstanceBuilder& out, const SnapshotInfo& snapshot)
{
    out.set("ElementName", snapshot.mName);
    out.setCaptionAndDescription(className);
    out.set("SyncType", SyncType::Snapshot);
    out.set("CopyStatus", SyncAspectStatus::Completed);
    out.set("ConsistencyEnabled", false);
    out.set("WhenPointInTime", timeOf(snapshot));
    out.set("SourceElement", sourceElement(out.scope(), snapshot));
}

constexpr Library<SnapshotInfo> library{
    .className = className,
    .select = [](const Query& query) { return readSnapshots(query.filer(), {}); },
    .find = findAspect,
    .keys = [](PathBuilder& out, const SnapshotInfo& snapshot) { out.instanceId(deviceIdOf(snapshot)); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
