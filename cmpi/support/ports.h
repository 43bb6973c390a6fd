// Reading network and iSCSI objects, and taking their keys apart.
#pragma once

#include "support/systems.h"
#include "wbemquarni/iscsi.h"
#include "wbemquarni/network.h"

namespace quarn {

// A filter that is left out selects everything.
Records<NetworkInterface> readNetworkInterfaces(const Filer& filer, const char* name = nullptr);
Records<IPAddressInfo> readIPAddresses(const Filer& filer, const char* interfaceName = nullptr);
Records<ISCSINodeInfo> readISCSINodes(const Filer& filer, const char* name = nullptr);
Records<ISCSIPortalInfo> readISCSIPortals(const Filer& filer, const char* tag = nullptr);

struct IPEndpointName {
    std::string deviceId;
    std::string address;
};
IPEndpointName ipEndpointOf(const CMPIBroker* broker, Path path);

struct TargetPortName {
    std::string node;
    std::string tag;
};
/// Of an iSCSI protocol endpoint.
TargetPortName targetPortOf(const CMPIBroker* broker, Path path);

/// The tag of the portal group that a TCP endpoint serves, if any. `failure` is the message when no
/// connection can be opened.
Text portalTagOf(const CMPIBroker* broker, Path tcpEndpoint, const Filer& filer,
                 const char* failure = nullptr);

// These two take the name within an InstanceID.

struct SessionName {
    std::string tsih;
    std::string isid;
    unsigned long index;
};
SessionName splitSessionName(const CMPIBroker* broker, std::string name);

struct ConnectionName {
    unsigned long cid;
    std::string tsih;
    unsigned long session;
    unsigned long index;
};
ConnectionName splitConnectionName(const CMPIBroker* broker, std::string name);

} // namespace quarn
