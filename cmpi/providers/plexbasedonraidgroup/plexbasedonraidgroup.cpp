/*
 * Links RAID groups to the plexes built on them, using the DeviceID in both directions. The device
 * name kind passed to ask is that of the starting end: RAID from a group, plex from a plex. Extra
 * properties and their empty forms come from the shared extent support.
 */
#include "filters/block.h"
#include "support/association_provider.h"
#include "support/extents.h"

using namespace quarn;

namespace {

CMPIArray* fromGroup(const Traversal& from)
{
    return from.ask(DEVICENAME_RAID, from.key("DeviceID"));
}

CMPIArray* fromPlex(const Traversal& from)
{
    return from.ask(DEVICENAME_PLEX, from.key("DeviceID"));
}

// The plex is both the enumerated end and the one checked first when a link is read.
constexpr Association association{
    .a = {"QUARN_RAIDGroupExtent", "Antecedent", "libraidgroupextentcore.so", fromGroup},
    .b = {"QUARN_PlexExtent", "Dependent", "libplexextentcore.so", fromPlex},
    .enumerated = Side::B,
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_PlexBasedOnRAIDGroup Instance not found", .checkedFirst = Side::B},
    .references = Flow::Own,
    .properties = describeCompositeBasedOn,
    .empties = compositeBasedOnEmpties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_PlexBasedOnRAIDGroup, association)
