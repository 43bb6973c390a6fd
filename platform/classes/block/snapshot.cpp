// QUARN_Snapshot: one for each snapshot of a volume.
#include "filters/block.h"
#include "snapshots.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_Snapshot";

Records<SnapshotInfo> selectSnapshots(const Query& query)
{
    switch (query.hint1.code()) {
    case SNAPSHOT_FILTER_NONE:
        return readSnapshots(query.filer(), {});
    case SNAPSHOT_FILTER_CONCRETEEXTENT:
        // A traditional volume has the UUID of its aggregate.
        return readSnapshots(query.filer(), {.volumeUUID = keyIn(query.hint2), .type = VOLUME_TYPE_TRAD});
    default:
        throw Error("QUARN_Snapshot: Invalid filter type");
    }
}

Records<SnapshotInfo> findSnapshot(Lookup& lookup)
{
    lookup.useSystemName();
    return readSnapshot(lookup, lookup.key("DeviceID"));
}

void properties(InstanceBuilder& out, const SnapshotInfo& snapshot)
{
    describeExtent(out, className, snapshot.mName);
    out.set("ElementName", snapshot.mName);
    out.set("SyncTime", timeOf(snapshot));
    out.setArray("OperationalStatus", {OperationalStatus::Ok});
    out.setArray("ExtentStatus", {ExtentStatus::None});
    out.set("HealthState", HealthState::Ok);
    out.set("BlockSize", extentBlockSize);
    out.set("NumberOfBlocks", snapshot.mSize / extentBlockSize);
    out.set("ConsumableBlocks", snapshot.mSize / extentBlockSize);
    out.set("Primordial", false);
}

constexpr Library<SnapshotInfo> library{
    .className = className,
    .select = selectSnapshots,
    .find = findSnapshot,
    .keys = [](PathBuilder& out,
               const SnapshotInfo& snapshot) { out.scopedKeys("DeviceID", deviceIdOf(snapshot)); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
