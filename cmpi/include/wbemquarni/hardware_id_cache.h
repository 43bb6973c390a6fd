// The hardware IDs that belong to no initiator group yet. They outlast the process, and all processes share
// them.
#pragma once

#include "wbemquarni/base.h"

struct CachedHardwareID {
    const char* mFilerID;
    const char* mName;
    const char* mOS;
    const char* mType;
    int mDelete; ///< Whether the next save removes it.
};
QUARN_RECORD(CachedHardwareID, freeCachedHardwareID, HardwareIDCache_release)

/// A list of CachedHardwareID: the caller's own copy of the cache.
using HWIDCACHE = VRKList;

QUARN_API HWIDCACHE HardwareIDCache_load(QUARNStatus* status);
QUARN_API int isCachedInitator(const char* filerId, const char* name, HWIDCACHE cache);
/// Changes only the copy. A name that it lacks is a failure if `required`.
QUARN_API void HardwareIDCache_remove(QUARNStatus* status, const char* filerId, const char* name,
                                      int required, HWIDCACHE cache);
/// Writes all of the copy's removals or none. What others have changed since the load stays.
QUARN_API void HardwareIDCache_save(QUARNStatus* status, HWIDCACHE cache);

/// Holds the hardware IDs that the caller adds to a group, since it may take them out again: until the hold
/// is released, no one else takes a cached one of them that a group holds for added (see getAllInitiators).
/// Waits while someone else holds one of them.
struct HardwareIDHold;
using HWIDHOLD = HardwareIDHold*;
QUARN_API HWIDHOLD HardwareIDCache_hold(QUARNStatus* status, const char* filerId, const char* const* names,
                                        size_t count);
/// Accepts null.
QUARN_API void HardwareIDCache_releaseHold(HWIDHOLD hold);
