// QUARN_iSCSIProtocolEndpoint: a SCSI target port, which is a node as reached through one portal group. Hint
// 1 is an ISCSIPROTOCOLENDPOINTFILTER.
#include "cmpikit/iscsi.h"
#include "filters/ports.h"
#include "state.h"
#include "support/library.h"
#include "support/ports.h"

#include <map>

using namespace quarn;

namespace {

// Builds one endpoint for each pairing of a node with a portal group. selectPorts reads the
// portals and reduces them to one online flag per tag, then combines these with the nodes.
// TargetPort keeps the outcome, so keys, properties and the comparisons need no further reads.
struct TargetPort {
    std::string name;
    uint16_t tag;
    bool online;
};

Records<TargetPort> selectPorts(const Query& query)
{
    const auto* given = query.hint1.record<ISCSIPROTOCOLENDPOINTFILTER>();
    const ISCSIPROTOCOLENDPOINTFILTER filter = given ? *given : ISCSIPROTOCOLENDPOINTFILTER{};

    // A group is online as soon as one of its portals is. A new tag starts as false, and |= can
    // set the flag but not clear it: portals tagged 1, 1 and 2 that are offline, online and
    // offline give true for 1 and false for 2.
    std::map<uint16_t, bool> onlineByTag;
    for (const ISCSIPortalInfo& portal : readISCSIPortals(query.filer(), filter.mPortalTag))
        onlineByTag[portal.mTag] |= portal.mOnline != 0;

    Records<TargetPort> ports;
    // Two nodes and two tags give four ports; without any node or any portal there are none. A
    // port is online only if its node and its group both are.
    for (const ISCSINodeInfo& node : readISCSINodes(query.filer(), filter.mNode))
        for (const auto& [tag, online] : onlineByTag)
            ports.add({Text(encodeISCSIProtocolEndPointName(node.mName, tag)).string(), tag,
                       online && node.mOnline});
    return ports;
}

void properties(InstanceBuilder& out, const TargetPort& port)
{
    out.set("ElementName", port.name);
    out.set("NameFormat", "iSCSI Name");
    out.set("Identifier", std::to_string(port.tag));
    out.set("ConnectionType", ConnectionType::Iscsi);
    out.set("Role", ScsiRole::Target);
    out.set("ProtocolIFType", ProtocolIFType::Other);
    out.set("OtherTypeDescription", "iSCSI");
    setState(out, port.online);
}

constexpr Library<TargetPort> library{
    .className = "QUARN_iSCSIProtocolEndpoint",
    .select = selectPorts,
    .keys = [](PathBuilder& out, const TargetPort& port) { out.scopedKeys("Name", port.name); },
    .properties = properties,
    .sameObject = [](const TargetPort& a, const TargetPort& b) { return equalsIgnoringCase(a.name, b.name); },
    .sameState = [](const TargetPort& a, const TargetPort& b) { return a.online == b.online; },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
