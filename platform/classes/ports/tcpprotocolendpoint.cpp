// QUARN_TCPProtocolEndpoint: one for each TCP port on which iSCSI or NFS is served. Hint 1 is a port, and
// hint 2 the tag of a portal group.
#include "cmpikit/endpoints.h"
#include "cmpikit/filters.h"
#include "state.h"
#include "support/library.h"
#include "support/ports.h"
#include "wbemquarni/share.h"

#include <map>

using namespace quarn;

namespace {

constexpr uint16_t nfsPort = 2049;

struct Listener {
    const char* service;
    uint16_t port;
    bool online;
};

Records<Listener> selectListeners(const Query& query)
{
    const char* tag = query.hint2.text();
    const auto isWanted = [&](uint16_t port) { return passesIndexFilter(query.hint1.text(), port); };
    const auto servesNfs = [&](QUARNStatus* status) {
        return isServiceLicensed(&query.filer(), "NFS", status);
    };

    std::map<uint16_t, bool> onlineByPort;
    for (const ISCSIPortalInfo& portal : readISCSIPortals(query.filer(), tag))
        if (isWanted(portal.mPort))
            onlineByPort[portal.mPort] |= portal.mOnline != 0;

    Records<Listener> listeners;
    for (const auto& [port, online] : onlineByPort)
        listeners.add({"iSCSI", port, online});
    if (!tag && isWanted(nfsPort) && checked(servesNfs))
        listeners.add({.service = "NFS", .port = nfsPort, .online = true});
    return listeners;
}

void keys(PathBuilder& out, const Listener& listener)
{
    const std::string port = std::to_string(listener.port);
    const Text name = checked([&](CMPIStatus* status) {
        return Text(encodeTCPEndpointName(out.broker(), status, listener.service, port.c_str()));
    });
    out.scopedKeys("Name", name.string());
}

void properties(InstanceBuilder& out, const Listener& listener)
{
    out.set("ElementName", listener.service + (" on TCP port " + std::to_string(listener.port)));
    out.set("NameFormat", "<Service>:<Port Number>");
    out.set("ProtocolIFType", ProtocolIFType::Tcp);
    out.set<uint32_t>("PortNumber", listener.port);
    setState(out, listener.online);
}

constexpr Library<Listener> library{
    .className = "QUARN_TCPProtocolEndpoint",
    .select = selectListeners,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
