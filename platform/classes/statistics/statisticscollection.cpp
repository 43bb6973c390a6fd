// QUARN_StatisticsCollection: one on each storage system.
#include "collection.h"

using namespace quarn;

namespace {

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_StatisticsCollection",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("StatisticsCollection"); },
    .properties = [](InstanceBuilder& out,
                     const QUARNSysInfo&) { describeCollection(out, "Block statistics"); },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
