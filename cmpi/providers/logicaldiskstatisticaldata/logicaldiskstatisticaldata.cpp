/*
 * Links logical disks to their statistics by device ID. A disk passes its DeviceID as it is, while
 * statistics have the ID extracted from their path and need the name filter beside it.
 */
#include "cmpikit/statistics.h"
#include "filters/block.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromLogicalDisk(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromLogicalDiskStats(const Traversal& from)
{
    return from.ask(LOGICALDISK_FILTER_NAME, from.keyBy(getDevIDFromPath).get());
}

constexpr Association association{
    .a = {"QUARN_LogicalDisk", "ManagedElement", "liblogicaldiskcore.so", fromLogicalDisk},
    .b = {"QUARN_LogicalDiskStats", "Stats", "liblogicaldiskstatscore.so", fromLogicalDiskStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_LogicalDiskStatisticalData, association)
