#include "cmpikit/iscsi.h"

#include "cmpikit/identifiers.h"
#include "support/ports.h"
#include "wbemquarni/snmp.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

using namespace quarn;

namespace {

enum NodeColumn { NodeName = 2, MaxConnections = 11, TimeToWait = 14, TimeToRetain = 15 };

constexpr std::string_view targetPortMark = ",t,0x";

Error invalid(std::string_view text, const char* what)
{
    return Error(fmt::format("\"{}\" is not a valid {}", text, what));
}

template <class Number = unsigned long>
Number numberIn(std::string_view text, const char* what, int base = 10)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end)
        throw invalid(text, what);
    return value;
}

/// Splits the text in place at its last plus signs, so that the first part may hold any character.
std::vector<const char*> splitParts(char* text, size_t count, const char* what)
{
    const std::string original = text ? text : "";
    std::vector<const char*> parts(count, text);
    for (size_t i = count - 1; i > 0; --i) {
        char* plus = text ? std::strrchr(text, '+') : nullptr;
        if (!plus)
            throw invalid(original, what);
        *plus = '\0';
        parts[i] = plus + 1;
    }
    return parts;
}

std::vector<const char*> splitNameWithin(char* instanceId, const char** host, unsigned* port, size_t count,
                                         const char* what)
{
    const char* name = nullptr;
    checked(
        [&](QUARNStatus* status) { getFilerAndNameFromInstanceId(status, instanceId, host, port, &name); });
    return splitParts(instanceId + (name - instanceId), count, what);
}

char* firstPartOfInstanceId(const CMPIBroker* broker, CMPIStatus* status, Path path, size_t count,
                            const char* what)
{
    return guarded(broker, status, [&] {
        std::string name = splitInstanceId(keyText(path, "InstanceID")).name;
        return newText(splitParts(name.data(), count, what).front());
    });
}

template <class... Parts>
char* encodeParts(const Filer* filer, const Parts&... parts)
{
    return guarded(nullptr, [&] {
        const std::string texts[] = {fmt::to_string(parts)...};
        return encodeInstanceID(filer, fmt::to_string(fmt::join(texts, "+")).c_str());
    });
}

std::string readNodeCell(KURIServer* server, NodeColumn column, unsigned long instance, unsigned long node)
{
    const std::string oid = fmt::format(".1.3.6.1.3.9999.1.6.1.1.{}", static_cast<int>(column));
    Text value;
    if (getObjectID2(server, oid.c_str(), instance, node, value.out()))
        return value.string();
    checked([&](QUARNStatus* status) { getSNMPFailure(status, server); });
    throw Error(fmt::format("The storage system has no iSCSI node {}", node));
}

unsigned long readNodeNumber(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                             NodeColumn column, unsigned long instance, unsigned long node)
{
    return guarded(broker, status, [&] {
        return numberIn(readNodeCell(server, column, instance, node), "setting of an iSCSI node");
    });
}

} // namespace

void getISCSINodeNameEncoded(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server, char** name,
                             unsigned long node, const char* suffix, const char* label)
{
    guarded(broker, status,
            [&] { *name = newText(readNodeCell(server, NodeName, 1, node) + suffix + label); });
}

char* getNodeNameFromStats(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return firstPartOfInstanceId(broker, status, path, 4, "name of iSCSI statistics");
}

unsigned long getMaxConnectionsPerSession(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                                          unsigned long instance, unsigned long node)
{
    return readNodeNumber(broker, status, server, MaxConnections, instance, node);
}

unsigned long getDefaultTimeToWaitPreference(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                                             unsigned long instance, unsigned long node)
{
    return readNodeNumber(broker, status, server, TimeToWait, instance, node);
}

unsigned long getDefaultTimeToRetainPreference(const CMPIBroker* broker, CMPIStatus* status,
                                               KURIServer* server, unsigned long instance, unsigned long node)
{
    return readNodeNumber(broker, status, server, TimeToRetain, instance, node);
}

char* encodeISCSISessionID(const Filer* filer, const char* tsih, const char* isid, unsigned long session)
{
    return encodeParts(filer, tsih, isid, session);
}

void decodeSessionID(const CMPIBroker* broker, CMPIStatus* status, char* name, const char** tsih,
                     const char** isid, unsigned long* session)
{
    guarded(broker, status, [&] {
        const auto parts = splitParts(name, 3, "iSCSI session name");
        *tsih = parts[0];
        *isid = parts[1];
        *session = numberIn<uint32_t>(parts[2], "session index");
    });
}

char* encodeISCSIConnectionID(const Filer* filer, unsigned long cid, const char* tsih, unsigned long session,
                              unsigned long connection)
{
    return encodeParts(filer, tsih, cid, session, connection);
}

void decodeConnectionName(const CMPIBroker* broker, CMPIStatus* status, char* name, unsigned long* cid,
                          const char** tsih, unsigned long* session, unsigned long* connection)
{
    guarded(broker, status, [&] {
        const auto parts = splitParts(name, 4, "iSCSI connection name");
        *tsih = parts[0];
        *cid = numberIn(parts[1], "connection ID");
        *session = numberIn<uint32_t>(parts[2], "session index");
        *connection = numberIn<uint32_t>(parts[3], "connection index");
    });
}

void decodePortalGroupID(QUARNStatus* status, char* instanceId, const char** host, unsigned* port,
                         const char** tag, const char** instance, const char** portal)
{
    guarded(status, [&] {
        const auto parts = splitNameWithin(instanceId, host, port, 3, "portal group name");
        *tag = parts[0];
        *instance = parts[1];
        *portal = parts[2];
    });
}

char* encodeISCSIProtocolEndPointName(const char* node, uint16_t tag)
{
    return guarded(nullptr, [&] { return newText(fmt::format("{}{}{:04x}", node, targetPortMark, tag)); });
}

void decodeISCSIProtocolEndPointName(const CMPIBroker* broker, CMPIStatus* status, char* name,
                                     const char** node, const char** tag)
{
    guarded(broker, status, [&] {
        const std::string_view text = name ? name : "";
        const size_t mark = text.rfind(targetPortMark);
        if (mark == text.npos)
            throw invalid(text, "iSCSI endpoint name");
        const auto number =
            numberIn<uint16_t>(text.substr(mark + targetPortMark.size()), "portal group tag", 16);
        // Five digits at most, so they fit where the mark and its digits were.
        name[mark] = '\0';
        *fmt::format_to(name + mark + 1, "{}", number) = '\0';
        *node = name;
        *tag = name + mark + 1;
    });
}

char* getNodeFromEndpoint(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status, [&] { return newText(targetPortOf(broker, path).node); });
}

char* encodeISCSISessionSettingID(const Filer* filer, const char* nodeName, unsigned long instance,
                                  unsigned long node)
{
    return encodeParts(filer, nodeName, instance, node);
}

void decodeISCSISessionSettingID(const CMPIBroker* broker, CMPIStatus* status, char* instanceId,
                                 const char** host, unsigned* port, const char** nodeName,
                                 unsigned long* instance, unsigned long* node)
{
    guarded(broker, status, [&] {
        const auto parts = splitNameWithin(instanceId, host, port, 3, "name of iSCSI session settings");
        *nodeName = parts[0];
        *instance = numberIn(parts[1], "instance index");
        *node = numberIn(parts[2], "node index");
    });
}

char* getNodeFromSettingData(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        std::string id = keyText(path, "InstanceID");
        const char *host, *nodeName;
        unsigned port;
        unsigned long instance, node;
        checked([&](CMPIStatus* decoding) {
            decodeISCSISessionSettingID(broker, decoding, id.data(), &host, &port, &nodeName, &instance,
                                        &node);
        });
        return newText(nodeName);
    });
}

char* encodeISCSIConnectionSettingID(const Filer* filer, uint16_t tag)
{
    return encodeParts(filer, tag, "ConnectionSettings");
}

char* getTargetPortalTagFromConnectionSetting(const CMPIBroker* broker, const CMPIObjectPath* path,
                                              const Filer*, CMPIStatus* status)
{
    return firstPartOfInstanceId(broker, status, path, 2, "name of iSCSI connection settings");
}

char* getPortalTagFromTCPEnd(const CMPIBroker* broker, const CMPIObjectPath* path, const Filer* filer,
                             CMPIStatus* status)
{
    return guarded(broker, status, [&] { return portalTagOf(broker, path, *filer).release(); });
}
