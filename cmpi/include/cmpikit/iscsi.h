// iSCSI nodes, and the identifiers of the objects of an iSCSI target. Decoders split their text in place, as
// in identifiers.h; every other text is new. The encoders without a status answer null when memory runs out.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/kuri.h"

/// The name of a node's statistics: the node's own, a suffix "+INSTANCE+NODE+", and a label.
QUARN_API void getISCSINodeNameEncoded(const CMPIBroker* broker, CMPIStatus* status, KURIServer* server,
                                       char** name, unsigned long node, const char* suffix,
                                       const char* label);
/// The node's name, from a path whose InstanceID holds such a name.
QUARN_API char* getNodeNameFromStats(const CMPIBroker* broker, const CMPIObjectPath* path,
                                     CMPIStatus* status);

QUARN_API unsigned long getMaxConnectionsPerSession(const CMPIBroker* broker, CMPIStatus* status,
                                                    KURIServer* server, unsigned long instance,
                                                    unsigned long node);
QUARN_API unsigned long getDefaultTimeToWaitPreference(const CMPIBroker* broker, CMPIStatus* status,
                                                       KURIServer* server, unsigned long instance,
                                                       unsigned long node);
QUARN_API unsigned long getDefaultTimeToRetainPreference(const CMPIBroker* broker, CMPIStatus* status,
                                                         KURIServer* server, unsigned long instance,
                                                         unsigned long node);

// Sessions and connections. The encoders make an InstanceID; the decoders take the name within it.
QUARN_API char* encodeISCSISessionID(const Filer* filer, const char* tsih, const char* isid,
                                     unsigned long session);
QUARN_API void decodeSessionID(const CMPIBroker* broker, CMPIStatus* status, char* name, const char** tsih,
                               const char** isid, unsigned long* session);
QUARN_API char* encodeISCSIConnectionID(const Filer* filer, unsigned long cid, const char* tsih,
                                        unsigned long session, unsigned long connection);
QUARN_API void decodeConnectionName(const CMPIBroker* broker, CMPIStatus* status, char* name,
                                    unsigned long* cid, const char** tsih, unsigned long* session,
                                    unsigned long* connection);

QUARN_API void decodePortalGroupID(QUARNStatus* status, char* instanceId, const char** host, unsigned* port,
                                   const char** tag, const char** instance, const char** portal);

// iSCSI protocol endpoints, whose names are those of SCSI target ports: "NODE,t,0x03e8". The decoder gives
// the tag in decimal, as everything else has it.
QUARN_API char* encodeISCSIProtocolEndPointName(const char* node, uint16_t tag);
QUARN_API void decodeISCSIProtocolEndPointName(const CMPIBroker* broker, CMPIStatus* status, char* name,
                                               const char** node, const char** tag);
QUARN_API char* getNodeFromEndpoint(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status);

// Session settings, which are a node's.
QUARN_API char* encodeISCSISessionSettingID(const Filer* filer, const char* nodeName, unsigned long instance,
                                            unsigned long node);
QUARN_API void decodeISCSISessionSettingID(const CMPIBroker* broker, CMPIStatus* status, char* instanceId,
                                           const char** host, unsigned* port, const char** nodeName,
                                           unsigned long* instance, unsigned long* node);
QUARN_API char* getNodeFromSettingData(const CMPIBroker* broker, const CMPIObjectPath* path,
                                       CMPIStatus* status);

// Connection settings, which are a portal group's.
QUARN_API char* encodeISCSIConnectionSettingID(const Filer* filer, uint16_t tag);
QUARN_API char* getTargetPortalTagFromConnectionSetting(const CMPIBroker* broker, const CMPIObjectPath* path,
                                                        const Filer* filer, CMPIStatus* status);
/// Null, without a failure, when the TCP endpoint serves no portal group.
QUARN_API char* getPortalTagFromTCPEnd(const CMPIBroker* broker, const CMPIObjectPath* path,
                                       const Filer* filer, CMPIStatus* status);
