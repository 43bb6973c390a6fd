// QUARN_FrontEndSystemStats: what each storage system exchanges with its hosts.
#include "counters.h"

using namespace quarn;

namespace {

void properties(InstanceBuilder& out, const IOCounters& counters)
{
    out.set("ElementName", "Front end");
    out.set("ElementType", StatisticsElementType::FrontEndSystem);
    describeTransfers(out, counters);
    out.set("ReadIOs", counters.mReadOps);
    out.set("ReadHitIOs", counters.mReadHits);
    out.set("WriteIOs", counters.mWriteOps);
    out.set("WriteHitIOs", counters.mWriteHits);
}

constexpr Library<IOCounters> library{
    .className = "QUARN_FrontEndSystemStats",
    .select = [](const Query& query) { return readSystemCounters(query.filer(), PERF_OBJECT_FRONTEND); },
    .keys = [](PathBuilder& out, const IOCounters&) { out.instanceId("FrontEndSystemStats"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
