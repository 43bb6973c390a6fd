/*
 * Links varnvol extents to their capacity figures. From an extent, the DeviceID goes into a
 * capacity filter; from a figure, the UUID taken from its path is used to find the extent. Both
 * the filter and the far end of the table use the same kind.
 */
#include "cmpikit/statistics.h"
#include "filters/block.h"
#include "support/capacity_association.h"

using namespace quarn;

namespace {

constexpr auto kind = CAPACITY_UTILIZATION_TYPE_VARNVOLEXTENT;

CMPIArray* fromExtent(const Traversal& from)
{
    const std::string key = from.key("DeviceID");
    // The filter borrows key's characters, so key must not be a temporary.
    const CapacityUtilizationFilter filter{.mType = kind, .mKeyValue = key.c_str()};
    return from.ask(&filter);
}

CMPIArray* fromCapUtil(const Traversal& from)
{
    return from.ask(VARNVOL_FILTER_LOGICALDISK, from.keyBy(getUUIDFromCapUtilPath).get());
}

constexpr Association association =
    capacityAssociation({"QUARN_VarnVolExtent", "ManagedElement", "libvarnvolextentcore.so", fromExtent},
                        {.className = capacityClass,
                         .role = "Stats",
                         .library = capacityLibrary,
                         .reach = fromCapUtil,
                         .kind = kind},
                        "QUARN_VVECapacityUtilization Instance not found");

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_VVECapacityUtilization, association)
