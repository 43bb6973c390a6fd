/*
 * Links iSCSI nodes to their session settings by node name, taken from the DeviceID on the node
 * side and extracted from the key on the settings side.
 */
#include "cmpikit/iscsi.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromIscsiNode(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromSessionSettings(const Traversal& from)
{
    return from.ask(from.keyBy(getNodeFromSettingData).get());
}

// Marked as setting data, unlike the associations of a node with its statistics, and given its own
// not-found message.
constexpr Association association{
    .a = {"QUARN_iSCSINode", "ManagedElement", "libiscsinodecore.so", fromIscsiNode},
    .b = {"QUARN_iSCSISessionSettings", "SettingData", "libiscsisessionsettingscore.so", fromSessionSettings},
    .reading = {.notFound = "QUARN_iSCSINodeSessionDataInstance not found"},
    .isSettingData = true,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSINodeSessionData, association)
