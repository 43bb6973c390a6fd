// What the classes that stand for a whole storage system have in common.
#pragma once

#include "cmpikit/kit.h"

struct QUARNStorageSystem {
    QUARNSysInfo* mSysInfo;
    uint16_t mOpStatus;
    uint16_t mHealthState;
};
QUARN_RECORD(QUARNStorageSystem, freeQUARNStorageSystem, freeQUARNStorageSystems)

/// One exchange gives identity and status alike, so the two flags save nothing.
QUARN_API QUARNStorageSystem* getQUARNStorageSystem(const CMPIBroker* broker, CMPIStatus* status,
                                                    const Filer* filer, int keysOnly, int withStatus);

/// Sets OtherIdentifyingInfo and IdentifyingDescriptions.
QUARN_API void setOtherIdentifyingInfo(const CMPIBroker* broker, const Filer* filer, CMPIInstance* instance,
                                       CMPIStatus* status);
QUARN_API void setDedicated(const CMPIBroker* broker, CMPIInstance* instance, CMPIStatus* status);

/// Splits a version such as "8.1.2P3". A number that the text lacks is left as it is.
QUARN_API void getQUARNVersion(const char* version, unsigned* major, unsigned* minor, unsigned* micro);
