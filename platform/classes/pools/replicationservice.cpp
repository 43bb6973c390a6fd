// QUARN_ReplicationService: one on each storage system.
#include "support/hosted_service.h"

using namespace quarn;

namespace {

// Publishes one replication service for each storage system from constants alone. The system's
// record is not read, so the status is Ok whatever state the system is in.
constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_ReplicationService",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.scopedKeys("Name", "ReplicationService"); },
    .properties =
        [](InstanceBuilder& out, const QUARNSysInfo&) {
            describeRunningService(out, "Replication service", "Automatic");
            out.setArray("OperationalStatus", {OperationalStatus::Ok});
        },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
