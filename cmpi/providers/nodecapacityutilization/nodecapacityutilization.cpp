/*
 * Links a cluster node to its capacity utilization, using one kind constant both in the filter and
 * on the statistics end so that they cannot drift apart.
 */
#include "support/capacity_association.h"

using namespace quarn;

namespace {

constexpr auto kind = CAPACITY_UTILIZATION_TYPE_CLUSTER;

CMPIArray* fromNode(const Traversal& from)
{
    // Kept in a local because the filter stores only a pointer to its characters.
    const std::string key = from.key("Name");
    const CapacityUtilizationFilter filter{.mType = kind, .mKeyValue = key.c_str()};
    return from.ask(&filter);
}

constexpr Association association = capacityAssociation(
    {"QUARN_Node", "ManagedElement", "libnodecore.so", fromNode},
    {.className = capacityClass, .role = "Stats", .library = capacityLibrary, .kind = kind},
    "QUARN_NodeCapacityUtilization Instance not found");

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_NodeCapacityUtilization, association)
