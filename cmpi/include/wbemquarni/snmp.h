// SNMP values, read over the management connection. Each getter is non-zero on success; texts are new.
#pragma once

#include "wbemquarni/kuri.h"

QUARN_API int getObjectID(KURIServer* server, const char* oid, char** value);
/// These two append their indexes to the identifier.
QUARN_API int getObjectID1(KURIServer* server, const char* oid, unsigned long index, char** value);
QUARN_API int getObjectID2(KURIServer* server, const char* oid, unsigned long first, unsigned long second,
                           char** value);
QUARN_API int getUINT64ByOID(KURIServer* server, const char* oid, uint64_t* value);

/// Tells an outage from an absent object, which a getter without a status answers alike: sets the status when
/// the connection's last such getter failed for any other reason than that the object does not exist.
QUARN_API void getSNMPFailure(QUARNStatus* status, const KURIServer* server);

struct SNMPObject {
    const char* mIndex; ///< The identifier below the subtree's, such as "2.1".
    const char* mValue;
};
QUARN_RECORD(SNMPObject, freeSNMPObject, freeSNMPObjects)

/// Appends every object below `oid`, in their order, with one exchange.
QUARN_API void getSNMPSubtree(QUARNStatus* status, KURIServer* server, const char* oid, VRKList objects);
