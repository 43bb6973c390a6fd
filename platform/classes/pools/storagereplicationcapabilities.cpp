// QUARN_StorageReplicationCapabilities: snapshots can be seen, but not made or changed.
#include "support/library.h"

using namespace quarn;

namespace {

// Publishes the same replication abilities for each storage system, without reading its record. A
// synchronization type and persistent replicas are reported as supported, while the lists of
// actions and operations are empty and the optional features are false.
void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    out.set("ElementName", "Storage replication capabilities");
    out.set("SupportedSynchronizationType", SynchronizationType::UnSyncAssocDelta);
    out.set("PersistentReplicasSupported", true);
    // The lists are set to empty rather than left out, and uint16_t has to be named because the
    // braces hold no element to deduce it from.
    for (const char* list : {"SupportedAsynchronousActions", "SupportedSynchronousActions",
                             "SupportedModifyOperations", "SupportedSpecializedElements"})
        out.setArray<uint16_t>(list, {});
    for (const char* feature :
         {"SpaceLimitSupported", "SpaceReservationSupported", "LocalMirrorSnapshotSupported",
          "RemoteMirrorSnapshotSupported", "IncrementalDeltasSupported", "BidirectionalConnectionsSupported"})
        out.set(feature, false);
}

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_StorageReplicationCapabilities",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("StorageReplicationCapabilities"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
