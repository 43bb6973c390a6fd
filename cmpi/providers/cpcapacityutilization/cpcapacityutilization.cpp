#include "cmpikit/statistics.h"
#include "filters/block.h"
#include "support/capacity_association.h"

using namespace quarn;

namespace {

constexpr auto kind = CAPACITY_UTILIZATION_TYPE_CONCRETEPOOL;

CMPIArray* fromPool(const Traversal& from)
{
    const std::string key = from.key("InstanceID");
    const CapacityUtilizationFilter filter{.mType = kind, .mKeyValue = key.c_str()};
    return from.ask(&filter);
}

CMPIArray* fromCapUtil(const Traversal& from)
{
    return from.ask(CONCRETEPOOL_FILTER_NAME, from.keyBy(getUUIDFromCapUtilPath).get());
}

constexpr Association association =
    capacityAssociation({"QUARN_ConcretePool", "ManagedElement", "libconcretepoolcore.so", fromPool},
                        {.className = capacityClass,
                         .role = "Stats",
                         .library = capacityLibrary,
                         .reach = fromCapUtil,
                         .kind = kind},
                        "QUARN_CPCapacityUtilization Instance not found");

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_CPCapacityUtilization, association)
