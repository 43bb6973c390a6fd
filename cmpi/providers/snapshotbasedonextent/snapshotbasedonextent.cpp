/*
 * Links concrete extents to the snapshots based on them by DeviceID, with a snapshot filter kind
 * when starting from an extent and the snapshot device name kind when starting from a snapshot.
 */
#include "filters/block.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(SNAPSHOT_FILTER_CONCRETEEXTENT, from.key("DeviceID"));
}

CMPIArray* fromSnapshot(const Traversal& from)
{
    return from.ask(DEVICENAME_SNAPSHOT, from.key("DeviceID"));
}

constexpr Association association{
    .a = {"QUARN_ConcreteExtent", "Antecedent", "libconcreteextentcore.so", fromExtent},
    .b = {"QUARN_Snapshot", "Dependent", "libsnapshotcore.so", fromSnapshot},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_SnapshotBasedOnExtent, association)
