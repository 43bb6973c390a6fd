// Initiators: the members of initiator groups, and the hardware IDs that belong to no group yet. The getters
// append to the caller's list; a null filter selects everything, and names are compared exactly.
#pragma once

#include "wbemquarni/filer.h"

struct QUARNInitiator {
    const char* mName;
    const char* mType; ///< "fcp" or "iscsi".
    const char* mOS;
    const char* mGroup; ///< Null for a cached hardware ID.
};
QUARN_RECORD(QUARNInitiator, freeQUARNInitiator, freeQUARNInitiators)

/// One record for each name. An initiator that is in several groups has the type and OS of the first. A
/// cached hardware ID that a group holds leaves the cache, unless someone holds it (HardwareIDCache_hold).
QUARN_API void getAllInitiators(const Filer* filer, const char* igroup, const char* name, const char* os,
                                int includeCached, VRKList initiators, QUARNStatus* status);

/// Records a hardware ID in the cache, since a storage system knows an initiator only as a group's member.
QUARN_API void addInitiator(const Filer* filer, const char* name, const char* type, const char* os,
                            QUARNStatus* status);
/// Takes a hardware ID out of the cache. The member of a group is refused: its host may be using LUNs.
QUARN_API void deleteInitiator(const Filer* filer, const char* name, QUARNStatus* status);

struct QUARNIGroup {
    const char* mName;
    const char* mOS;
    const char* mType;
};
QUARN_RECORD(QUARNIGroup, freeQUARNIGroup, freeQUARNIGroups)

QUARN_API void getAllGroups(const Filer* filer, const char* name, const char* initiator, VRKList groups,
                            QUARNStatus* status);

/// An OS type that a group can have.
struct QUARNOSType {
    const char* mName;
};
QUARN_RECORD(QUARNOSType, freeQUARNOSType, freeQUARNOSTypes)

QUARN_API void getAllOSTypes(const Filer* filer, const char* name, VRKList types, QUARNStatus* status);
/// The OS type of a group that was created without one.
QUARN_API const char* getDefaultSettingOS();
