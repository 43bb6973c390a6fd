// The names of LAN, IP and TCP endpoints. Decoders split their text in place, as in identifiers.h; every
// other text is new.
#pragma once

#include "cmpikit/kit.h"

QUARN_API char* encodeLANEndpointName(const CMPIBroker* broker, CMPIStatus* status, const char* deviceId);
/// The DeviceID of the endpoint's Ethernet port.
QUARN_API char* getDeviceIDFromLANEndpointPath(const CMPIBroker* broker, const CMPIObjectPath* path,
                                               CMPIStatus* status);

QUARN_API char* encodeIPProtName(const CMPIBroker* broker, CMPIStatus* status, const char* deviceId,
                                 const char* address);
QUARN_API void decodeIPProtName(const CMPIBroker* broker, CMPIStatus* status, char* name,
                                const char** deviceId, const char** address);

/// For every endpoint that is known by its TCP port, those of NFS too. The prefix names the service.
QUARN_API char* encodeTCPEndpointName(const CMPIBroker* broker, CMPIStatus* status, const char* prefix,
                                      const char* port);
QUARN_API void decodeTCPEndpointName(const CMPIBroker* broker, CMPIStatus* status, char* name,
                                     const char** prefix, const char** port);
QUARN_API char* getPortFromTCPProtocolEndpointPath(const CMPIBroker* broker, const CMPIObjectPath* path,
                                                   CMPIStatus* status);
