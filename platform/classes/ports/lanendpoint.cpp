// QUARN_LANEndpoint: the MAC address of each Ethernet port. Hint 1 is the port's DeviceID.
#include "cmpikit/endpoints.h"
#include "state.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Presents network interfaces as LAN endpoints. keys encodes the interface's name into Name, and
// findEndpoint takes that name out of the path again and reads the interface, so encoder and
// decoder must agree. Listing uses the same read with the hint.
Records<NetworkInterface> findEndpoint(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const Text deviceId = checked([&](CMPIStatus* status) {
        return Text(getDeviceIDFromLANEndpointPath(lookup.broker(), lookup.path(), status));
    });
    return readNetworkInterfaces(filer, deviceId.string().c_str());
}

void keys(PathBuilder& out, const NetworkInterface& port)
{
    const Text name = checked(
        [&](CMPIStatus* status) { return Text(encodeLANEndpointName(out.broker(), status, port.mName)); });
    out.scopedKeys("Name", name.string());
}

void properties(InstanceBuilder& out, const NetworkInterface& port)
{
    out.set("ElementName", port.mName);
    // Describes the pattern of the encoded Name, by which port e0a is LAN:e0a, and has to follow
    // the encoder if that changes.
    out.set("NameFormat", "LAN:<Port>");
    out.set("ProtocolIFType", ProtocolIFType::Ethernet);
    out.set("MACAddress", port.mMACAddress);
    out.set("MaxDataSize", port.mMTU);
    // Takes the same two fields as the Ethernet port does, so both views of an interface rest on
    // the same state.
    setState(out, port.mEnabled, port.mLinkUp);
}

constexpr Library<NetworkInterface> library{
    .className = "QUARN_LANEndpoint",
    .select = [](const Query& query) { return readNetworkInterfaces(query.filer(), query.hint1.text()); },
    .find = findEndpoint,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
