// QUARN_BackEndSystemStats: what each storage system exchanges with its disks.
#include "counters.h"

using namespace quarn;

namespace {

void properties(InstanceBuilder& out, const IOCounters& counters)
{
    out.set("ElementName", "Back end");
    out.set("ElementType", StatisticsElementType::BackEndSystem);
    describeTransfers(out, counters);
}

constexpr Library<IOCounters> library{
    .className = "QUARN_BackEndSystemStats",
    .select = [](const Query& query) { return readSystemCounters(query.filer(), PERF_OBJECT_BACKEND); },
    .keys = [](PathBuilder& out, const IOCounters&) { out.instanceId("BackEndSystemStats"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
