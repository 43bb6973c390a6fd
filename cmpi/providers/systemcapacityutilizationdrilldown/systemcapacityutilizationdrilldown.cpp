/*
 * Links a storage system to its drilldown capacity figures. The system's Name goes into a filter
 * with drilldown set, and that filter is the hint for the far library.
 */
#include "support/capacity_association.h"

using namespace quarn;

namespace {

constexpr auto kind = CAPACITY_UTILIZATION_TYPE_STORAGESYSTEM;

CMPIArray* fromStorageSystem(const Traversal& from)
{
    const std::string key = from.key("Name");
    // The filter only points into key, so key has to live until ask returns.
    const CapacityUtilizationFilter filter{.mType = kind, .mKeyValue = key.c_str(), .mDrilldown = 1};
    return from.ask(&filter);
}

constexpr Association association = capacityAssociation(
    {"QUARN_StorageSystem", "ManagedElement", "libstoragesystemcore.so", fromStorageSystem},
    {.className = capacityDrilldownClass, .role = "Stats", .library = capacityLibrary, .kind = kind},
    "QUARN_SystemCapacityUtilizationDrilldown Instance not found");

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_SystemCapacityUtilizationDrilldown, association)
