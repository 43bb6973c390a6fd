// The identifiers of statistics, and the SNMP values behind them. The decoder splits its text in place, as in
// identifiers.h; every other text is new.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/kuri.h"

/// The InstanceID of an element's statistics. `typeName` keeps those of different classes apart.
QUARN_API char* encodeStatsID(const CMPIBroker* broker, CMPIStatus* status, const Filer* filer,
                              const char* deviceId, const char* typeName);
QUARN_API void decodeStatsID(const CMPIBroker* broker, CMPIStatus* status, char* instanceId,
                             const char** host, unsigned* port, const char** deviceId, const char** typeName);

// The element that a path with such an InstanceID is about.
QUARN_API char* getDevIDFromPath(const CMPIBroker* broker, const CMPIObjectPath* path, CMPIStatus* status);
QUARN_API char* getUUIDFromCapUtilPath(const CMPIBroker* broker, const CMPIObjectPath* path,
                                       CMPIStatus* status);

// getObjectID and getObjectID1, with a status. Every version of the storage system answers them alike.
QUARN_API int getObjectID_732(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status,
                              KURIServer* server, const char* oid, char** value);
QUARN_API int getObjectID1_732(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status,
                               KURIServer* server, const char* oid, unsigned long index, char** value);

/// The paths of the objects that statistics are about, as their own library lists them. The array may be
/// null.
QUARN_API CMPIArray* getBaseImplInstNames(const CMPIBroker* broker, const CMPIContext* context,
                                          CMPIStatus* status, const CMPIObjectPath* namespacePath,
                                          const Filer* filer, const char* className, const char* library);
