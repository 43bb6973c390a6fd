// QUARN_ConcreteExtentStats: the performance counters of each aggregate and traditional volume.
#include "counters.h"
#include "support/block.h"

using namespace quarn;

namespace {

std::vector<ExtentStats> listAggregates(const Filer& filer, const char* uuid)
{
    std::vector<ExtentStats> extents;
    for (const AggregateInfo& aggregate : readAggregates(filer, {.uuid = uuid}))
        extents.push_back({.deviceId = aggregate.mUUID, .name = aggregate.mName});
    return extents;
}

constexpr ExtentKind kind{
    .typeName = "ConcreteExtent", .object = PERF_OBJECT_AGGREGATE, .list = listAggregates};
constexpr auto library = extentStatsLibrary<kind>("QUARN_ConcreteExtentStats");

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
