// The texts of hardware IDs and of the privileges granted to them. See identifiers.h for the general rules.
#pragma once

#include "cmpikit/kit.h"

/// From the storage system's "10:00:00:00:5e:00:53:01" to the StorageID "100000005E005301".
QUARN_API char* encodeWWN(const CMPIBroker* broker, CMPIStatus* status, const char* wwn);
/// The way back, for 16 hexadecimal digits in either case.
QUARN_API char* decodeWWN(const CMPIBroker* broker, CMPIStatus* status, const char* storageId);

/// A privilege is an initiator's membership of a group. Null when memory runs out.
QUARN_API char* encodeAuthorizedPrivilegeInstanceID(const Filer* filer, const char* igroup,
                                                    const char* initiator);
QUARN_API void decodeAuthorizedPrivilegeInstanceID(char* instanceId, const char** host, unsigned* port,
                                                   const char** igroup, const char** initiator,
                                                   QUARNStatus* status);
