// QUARN_IPProtocolEndpoint: one for each address of each Ethernet port. Hint 1 is the port's DeviceID.
#include "cmpikit/endpoints.h"
#include "state.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Presents each pairing of an interface and an address as an endpoint. keys encodes both parts
// into Name, and findEndpoint takes them out of the path again, so encoder and decoder must agree
// on the format. The same pair decides in sameEndpoint whether two records are one object.
Records<IPAddressInfo> findEndpoint(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const IPEndpointName name = ipEndpointOf(lookup.broker(), lookup.path());
    Records<IPAddressInfo> addresses = readIPAddresses(filer, name.deviceId.c_str());
    // The read above narrows by interface only, so the address is matched here. If none matches,
    // the result is empty.
    addresses.keepIf([&](const IPAddressInfo& address) { return name.address == address.mAddress; });
    return addresses;
}

void keys(PathBuilder& out, const IPAddressInfo& address)
{
    // The encoder reports through a CMPIStatus, which checked hands to the lambda.
    const Text name = checked([&](CMPIStatus* status) {
        return Text(encodeIPProtName(out.broker(), status, address.mInterface, address.mAddress));
    });
    out.scopedKeys("Name", name.string());
}

void properties(InstanceBuilder& out, const IPAddressInfo& address)
{
    out.set("ElementName", address.mAddress);
    out.set("NameFormat", "<Port>:<Address>");
    out.set("ProtocolIFType", ProtocolIFType::IPv4);
    out.set("IPv4Address", address.mAddress);
    out.set("SubnetMask", address.mNetmask);
    setState(out, address.mEnabled, address.mLinkUp);
}

// Both parts count: one address seen on e0a and later on e0b makes two different endpoints.
bool sameEndpoint(const IPAddressInfo& a, const IPAddressInfo& b)
{
    return std::string_view(a.mAddress) == b.mAddress && std::string_view(a.mInterface) == b.mInterface;
}

constexpr Library<IPAddressInfo> library{
    .className = "QUARN_IPProtocolEndpoint",
    .select = [](const Query& query) { return readIPAddresses(query.filer(), query.hint1.text()); },
    .find = findEndpoint,
    .keys = keys,
    .properties = properties,
    .sameObject = sameEndpoint,
    .sameState = sameLinkState,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
