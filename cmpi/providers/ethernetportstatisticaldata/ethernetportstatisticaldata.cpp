#include "cmpikit/statistics.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromEthernetPort(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromEthernetPortStats(const Traversal& from)
{
    return from.ask(from.keyBy(getDevIDFromPath).get());
}

constexpr Association association{
    .a = {"QUARN_EthernetPort", "ManagedElement", "libethernetportcore.so", fromEthernetPort},
    .b = {"QUARN_EthernetPortStats", "Stats", "libethernetportstatscore.so", fromEthernetPortStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_EthernetPortStatisticalData, association)
