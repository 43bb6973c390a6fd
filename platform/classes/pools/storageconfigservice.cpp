// QUARN_StorageConfigurationService: one on each storage system. It changes nothing.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

// Publishes one configuration service for each storage system, together with a table of the method
// names that belong to it. The instance is built from constants, so its status does not follow the
// state of the system.
constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_StorageConfigurationService",
    .select = onePerSystem,
    .keys = [](PathBuilder& out,
               const QUARNSysInfo&) { out.scopedKeys("Name", "StorageConfigurationService"); },
    .properties =
        [](InstanceBuilder& out, const QUARNSysInfo&) {
            describeRunningService(out, "Storage configuration service", "Automatic");
            out.setArray("OperationalStatus", {OperationalStatus::Ok});
        },
};

// Each entry is a name alone, with no handler beside it, and leaves the rest of Method at its
// defaults. The names are in alphabetical order, which makes a missing or doubled one easy to
// spot.
constexpr Method methodTable[] = {
    {"AssignStorageResourceAffinity"},
    {"AttachOrModifyReplica"},
    {"AttachReplica"},
    {"ChangeAffectedElementsAssignedSequence"},
    {"CreateElementsFromStoragePools"},
    {"CreateOrModifyElementFromElements"},
    {"CreateOrModifyElementFromStoragePool"},
    {"CreateOrModifyReplicationPipe"},
    {"CreateOrModifyStoragePool"},
    {"CreateReplica"},
    {"CreateReplicationBuffer"},
    {"DeleteStoragePool"},
    {"GetElementsBasedOnUsage"},
    {"ModifySynchronization"},
    {"RequestStateChange"},
    {"RequestUsageChange"},
    {"ReturnElementsToStoragePool"},
    {"ReturnToStoragePool"},
    {"ScsiScan"},
    {"StartService"},
    {"StopService"},
};
// Built from the table above, which therefore has to be declared first.
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
