/*
 * Links iSCSI nodes to their session failure statistics by node name: a node hands on its
 * DeviceID, while statistics first have the node name extracted from their key.
 */
#include "cmpikit/iscsi.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromIscsiNode(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromFailureStats(const Traversal& from)
{
    // The extracted name is a temporary that lives until ask returns.
    return from.ask(from.keyBy(getNodeNameFromStats).get());
}

constexpr Association association{
    .a = {"QUARN_iSCSINode", "ManagedElement", "libiscsinodecore.so", fromIscsiNode},
    .b = {"QUARN_iSCSISessionFailures", "Stats", "libiscsisessionfailurescore.so", fromFailureStats},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSINodeFailureStatisticalData, association)
