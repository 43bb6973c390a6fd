/*
 * Links iSCSI endpoints to session settings through the node both belong to. Neither end names the
 * other, so each traversal first extracts the node from its own key.
 */
#include "cmpikit/iscsi.h"
#include "filters/ports.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromEndpoint(const Traversal& from)
{
    return from.ask(from.keyBy(getNodeFromEndpoint).get());
}

CMPIArray* fromSettings(const Traversal& from)
{
    const Text node = from.keyBy(getNodeFromSettingData);
    // Only the node is set, so the other filter fields keep their defaults. The filter borrows the
    // text, so node has to stay in scope until ask returns.
    const ISCSIPROTOCOLENDPOINTFILTER filter{.mNode = node.get()};
    return from.ask(&filter);
}

constexpr Association association{
    .a = {"QUARN_iSCSIProtocolEndpoint", "ManagedElement", "libiscsiprotocolendpointcore.so", fromEndpoint},
    .b = {"QUARN_iSCSISessionSettings", "SettingData", "libiscsisessionsettingscore.so", fromSettings},
    .enumerated = Side::B,
    .reading = {.notFound = "QUARN_iSCSIPortSessionData Instance not found", .checkedFirst = Side::B},
    .isSettingData = true,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSIPortSessionData, association)
