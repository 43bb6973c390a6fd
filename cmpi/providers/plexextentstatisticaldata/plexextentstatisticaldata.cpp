/*
 * Links plex extents to their statistics by device ID. An extent passes its DeviceID alone, while
 * statistics have the ID extracted from their path and sent with the plex device name kind.
 */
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
    return from.ask(DEVICENAME_PLEX, from.keyBy(getDevIDFromPath).get());
}

constexpr Association association{
    .a = {"QUARN_PlexExtent", "ManagedElement", "libplexextentcore.so", fromExtent},
    .b = {"QUARN_PlexExtentStats", "Stats", "libplexextentstatscore.so", fromExtentStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_PlexExtentStatisticalData, association)
