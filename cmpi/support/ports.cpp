#include "support/ports.h"

#include "cmpikit/endpoints.h"
#include "cmpikit/iscsi.h"
#include "support/kuri.h"

namespace quarn {

Records<NetworkInterface> readNetworkInterfaces(const Filer& filer, const char* name)
{
    return readRecords<NetworkInterface>(
        [&](VRKList list, QUARNStatus* status) { getNetworkInterfaces(&filer, name, list, status); });
}

Records<IPAddressInfo> readIPAddresses(const Filer& filer, const char* interfaceName)
{
    return readRecords<IPAddressInfo>(
        [&](VRKList list, QUARNStatus* status) { getIPAddresses(&filer, interfaceName, list, status); });
}

Records<ISCSINodeInfo> readISCSINodes(const Filer& filer, const char* name)
{
    auto nodes = readRecords<ISCSINodeInfo>(
        [&](VRKList list, QUARNStatus* status) { getISCSINodes(&filer, list, status); });
    nodes.keepIf([&](const ISCSINodeInfo& node) { return !name || equalsIgnoringCase(name, node.mName); });
    return nodes;
}

Records<ISCSIPortalInfo> readISCSIPortals(const Filer& filer, const char* tag)
{
    auto portals = readRecords<ISCSIPortalInfo>(
        [&](VRKList list, QUARNStatus* status) { getISCSIPortals(&filer, list, status); });
    portals.keepIf([&](const ISCSIPortalInfo& portal) { return !tag || tag == std::to_string(portal.mTag); });
    return portals;
}

IPEndpointName ipEndpointOf(const CMPIBroker* broker, Path path)
{
    std::string name = keyText(path, "Name");
    const char* deviceId = nullptr;
    const char* address = nullptr;
    checked([&](CMPIStatus* status) { decodeIPProtName(broker, status, name.data(), &deviceId, &address); });
    return {deviceId, address};
}

TargetPortName targetPortOf(const CMPIBroker* broker, Path path)
{
    std::string name = keyText(path, "Name");
    const char* node = nullptr;
    const char* tag = nullptr;
    checked([&](CMPIStatus* status) {
        decodeISCSIProtocolEndPointName(broker, status, name.data(), &node, &tag);
    });
    return {node, tag};
}

Text portalTagOf(const CMPIBroker* broker, Path tcpEndpoint, const Filer& filer, const char* failure)
{
    const Text port = checked([&](CMPIStatus* status) {
        return Text(getPortFromTCPProtocolEndpointPath(broker, tcpEndpoint, status));
    });
    const kuri::Connection connection(filer, failure);
    Text tag(getTargetPortalTagFromTargetPort(connection.get(), port.get()));
    connection.checkLastRead();
    return tag;
}

SessionName splitSessionName(const CMPIBroker* broker, std::string name)
{
    const char* tsih = nullptr;
    const char* isid = nullptr;
    unsigned long index = 0;
    checked([&](CMPIStatus* status) { decodeSessionID(broker, status, name.data(), &tsih, &isid, &index); });
    return {tsih, isid, index};
}

ConnectionName splitConnectionName(const CMPIBroker* broker, std::string name)
{
    ConnectionName parts{};
    const char* tsih = nullptr;
    checked([&](CMPIStatus* status) {
        decodeConnectionName(broker, status, name.data(), &parts.cid, &tsih, &parts.session, &parts.index);
    });
    parts.tsih = tsih;
    return parts;
}

} // namespace quarn
