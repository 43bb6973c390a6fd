#include "cmpikit/endpoints.h"

#include "fields.h"
#include "support/cim.h"

using namespace quarn;
using namespace quarn::kit;

namespace {

char* encodePair(const CMPIBroker* broker, CMPIStatus* status, const char* first, const char* second)
{
    return guarded(broker, status, [&] { return newText(joinFields({first, second})); });
}

void decodePair(const CMPIBroker* broker, CMPIStatus* status, char* name, const char* what,
                const char** first, const char** second)
{
    guarded(broker, status, [&] {
        const auto fields = splitFields(name, 2, what);
        *first = fields[0];
        *second = fields[1];
    });
}

char* secondFieldOfName(const CMPIBroker* broker, CMPIStatus* status, Path path, const char* what)
{
    return guarded(broker, status, [&] {
        std::string name = keyText(path, "Name");
        return newText(splitFields(name.data(), 2, what)[1]);
    });
}

} // namespace

char* encodeLANEndpointName(const CMPIBroker* broker, CMPIStatus* status, const char* deviceId)
{
    return encodePair(broker, status, "LAN", deviceId);
}

char* getDeviceIDFromLANEndpointPath(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status)
{
    return secondFieldOfName(broker, status, path, "LAN endpoint name");
}

char* encodeIPProtName(const CMPIBroker* broker, CMPIStatus* status, const char* deviceId,
                       const char* address)
{
    return encodePair(broker, status, deviceId, address);
}

void decodeIPProtName(const CMPIBroker* broker, CMPIStatus* status, char* name, const char** deviceId,
                      const char** address)
{
    decodePair(broker, status, name, "IP endpoint name", deviceId, address);
}

char* encodeTCPEndpointName(const CMPIBroker* broker, CMPIStatus* status, const char* prefix,
                            const char* port)
{
    return encodePair(broker, status, prefix, port);
}

void decodeTCPEndpointName(const CMPIBroker* broker, CMPIStatus* status, char* name, const char** prefix,
                           const char** port)
{
    decodePair(broker, status, name, "TCP endpoint name", prefix, port);
}

char* getPortFromTCPProtocolEndpointPath(const CMPIBroker* broker, const CMPIObjectPath* path,
                                         CMPIStatus* status)
{
    return secondFieldOfName(broker, status, path, "TCP endpoint name");
}
