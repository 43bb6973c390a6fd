// QUARN_EthernetPort: one for each network interface, whose name is its DeviceID. Hint 1 is a DeviceID.
#include "state.h"
#include "support/library.h"
#include "support/ports.h"

using namespace quarn;

namespace {

// Presents network interfaces as Ethernet ports, with the interface's name as the DeviceID
// throughout. Listing and lookup share one read: select passes on the hint, and findPort passes
// the DeviceID from the path, on the storage system that useSystemName gives. properties leaves
// the enabled and link state to setState.
Records<NetworkInterface> findPort(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readNetworkInterfaces(filer, lookup.key("DeviceID").c_str());
}

void properties(InstanceBuilder& out, const NetworkInterface& port)
{
    out.set("Name", port.mName);
    out.set("ElementName", port.mName);
    // The index is published as 16 bits, so values up to 65535 keep their number.
    out.set("PortNumber", static_cast<uint16_t>(port.mIndex));
    out.set("LinkTechnology", LinkTechnology::Ethernet);
    out.set("UsageRestriction", UsageRestriction::FrontEndOnly);
    out.set("PermanentAddress", port.mMACAddress);
    out.setArray("NetworkAddresses", {port.mMACAddress});
    out.set("Speed", port.mSpeed);
    out.set("MaxSpeed", port.mMaxSpeed);
    // The explicit types here and below decide what is published, whatever type the record's
    // fields have.
    out.set<uint64_t>("ActiveMaximumTransmissionUnit", port.mMTU);
    out.set<bool>("FullDuplex", port.mFullDuplex);
    out.set<bool>("AutoSense", port.mAutoNegotiate);
    setState(out, port.mEnabled, port.mLinkUp);
}

// sameObject goes through string_view so that == compares characters and not pointers. The
// comparison is exact, so case counts.
constexpr Library<NetworkInterface> library{
    .className = "QUARN_EthernetPort",
    .select = [](const Query& query) { return readNetworkInterfaces(query.filer(), query.hint1.text()); },
    .find = findPort,
    .keys = [](PathBuilder& out, const NetworkInterface& port) { out.scopedKeys("DeviceID", port.mName); },
    .properties = properties,
    .sameObject = [](const NetworkInterface& a,
                     const NetworkInterface& b) { return std::string_view(a.mName) == b.mName; },
    .sameState = sameLinkState,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
