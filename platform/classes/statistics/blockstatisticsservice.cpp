// QUARN_BlockStatisticsService: one on each storage system. Statistics are read as instances, not through it.
#include "support/hosted_service.h"
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_BlockStatisticsService",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.scopedKeys("Name", "BlockStatisticsService"); },
    .properties =
        [](InstanceBuilder& out, const QUARNSysInfo&) {
            describeRunningService(out, "Block statistics service", "Automatic");
            out.setArray("OperationalStatus", {OperationalStatus::Ok});
        },
};

constexpr Method methodTable[] = {
    {"AddOrModifyManifest"},
    {"ChangeAffectedElementsAssignedSequence"},
    {"CreateManifestCollection"},
    {"GetRateStatisticsCollection"},
    {"GetStatisticsCollection"},
    {"RemoveManifests"},
    {"RequestStateChange"},
    {"StartService"},
    {"StopService"},
};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
