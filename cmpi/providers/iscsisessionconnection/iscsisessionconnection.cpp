/*
 * Links iSCSI sessions to their connections by splitting the name in the InstanceID of either end
 * into a TSIH and a session number, which fill the filter for the other end.
 */
#include "filters/ports.h"
#include "support/association_provider.h"
#include "support/ports.h"

using namespace quarn;

namespace {

CMPIArray* fromSession(const Traversal& from)
{
    const SessionName session = splitSessionName(from.broker(), from.nameInInstanceId());
    // Both filter fields point into session, so it must be a named local that outlives the call to
    // ask.
    const ISCSICONNECTIONBYSESSIONFILTER filter{session.tsih.c_str(), &session.index};
    return from.ask(&filter);
}

CMPIArray* fromConnection(const Traversal& from)
{
    const ConnectionName connection = splitConnectionName(from.broker(), from.nameInInstanceId());
    const ISCSISESSIONFILTER filter{connection.tsih.c_str(), &connection.session};
    return from.ask(&filter);
}

// Writes 0 as the AggregationSequence whatever the link, whose ends are not looked at.
void properties(InstanceBuilder& out, const Link&)
{
    out.setRegardless<uint16_t>("AggregationSequence", 0);
}

constexpr Association association{
    .a = {"QUARN_iSCSISession", "GroupComponent", "libiscsisessioncore.so", fromSession},
    .b = {"QUARN_iSCSIConnection", "PartComponent", "libiscsiconnectioncore.so", fromConnection},
    .reading = {.notFound = "QUARN_iSCSISessionConnection Instance not found"},
    .properties = properties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_iSCSISessionConnection, association)
