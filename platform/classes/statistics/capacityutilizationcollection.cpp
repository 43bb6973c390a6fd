// QUARN_CapacityUtilizationCollection: one on each storage system.
#include "collection.h"

using namespace quarn;

namespace {

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_CapacityUtilizationCollection",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("CapacityUtilizationCollection"); },
    .properties = [](InstanceBuilder& out,
                     const QUARNSysInfo&) { describeCollection(out, "Capacity utilization"); },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
