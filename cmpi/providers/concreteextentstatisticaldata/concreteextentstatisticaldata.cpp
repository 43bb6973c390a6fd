#include "cmpikit/statistics.h"
#include "filters/block.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromExtentStats(const Traversal& from)
{
    return from.ask(DEVICENAME_AGGREGATE, from.keyBy(getDevIDFromPath).get());
}

constexpr Association association{
    .a = {"QUARN_ConcreteExtent", "ManagedElement", "libconcreteextentcore.so", fromExtent},
    .b = {"QUARN_ConcreteExtentStats", "Stats", "libconcreteextentstatscore.so", fromExtentStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ConcreteExtentStatisticalData, association)
