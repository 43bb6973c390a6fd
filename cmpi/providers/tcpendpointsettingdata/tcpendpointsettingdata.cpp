/*
 * Links TCP endpoints to iSCSI connection settings through the portal tag. Each side derives the
 * tag with its own getter and passes it on, as the first hint from an endpoint and as the second
 * from a setting.
 */
#include "cmpikit/iscsi.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

// Serves getters that also take the storage system, which those of keyBy do not.
Text tagBy(const Traversal& from, char* (*getter)(const CMPIBroker*, Path, const Filer*, CMPIStatus*))
{
    return checked(
        [&](CMPIStatus* status) { return Text(getter(from.broker(), from.path(), &from.filer(), status)); });
}

CMPIArray* fromEndpoint(const Traversal& from)
{
    const Text tag = tagBy(from, getPortalTagFromTCPEnd);
    // A source without a tag gives null, and the far library is not asked.
    return tag ? from.ask(tag.get()) : nullptr;
}

CMPIArray* fromSettings(const Traversal& from)
{
    const Text tag = tagBy(from, getTargetPortalTagFromConnectionSetting);
    return tag ? from.ask(nullptr, tag.get()) : nullptr;
}

constexpr Association association{
    .a = {"QUARN_TCPProtocolEndpoint", "ManagedElement", "libtcpprotocolendpointcore.so", fromEndpoint},
    .b = {"QUARN_iSCSIConnectionSettings", "SettingData", "libiscsiconnectionsettingscore.so", fromSettings},
    .reading = {.notFound = "QUARN_TCPEndpointSettingData Instance not found", .checkedFirst = Side::B},
    .isSettingData = true,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_TCPEndpointSettingData, association)
