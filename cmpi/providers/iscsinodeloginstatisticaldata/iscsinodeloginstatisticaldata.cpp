/*
 * Links iSCSI nodes to their login statistics by node name, which is the DeviceID of a node and is
 * extracted from the key of a statistics instance.
 */
#include "cmpikit/iscsi.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromIscsiNode(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromLoginStats(const Traversal& from)
{
    // The pointer from get is good only for this call, as its owner is a temporary.
    return from.ask(from.keyBy(getNodeNameFromStats).get());
}

constexpr Association association{
    .a = {"QUARN_iSCSINode", "ManagedElement", "libiscsinodecore.so", fromIscsiNode},
    .b = {"QUARN_iSCSILoginStatistics", "Stats", "libiscsiloginstatisticscore.so", fromLoginStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSINodeLoginStatisticalData, association)
