// Performance counters. They are never cached.
#pragma once

#include "wbemquarni/kuri.h"

// One counter of one object, with one exchange. Each is non-zero on success; otherwise `error` has the
// reason. `sampleTime`, in seconds since 1970, may be null.

/// Fails when another LUN has taken the path. Every version names its LUNs alike, so that is not looked at.
QUARN_API int perfGetObjectInstanceLUN(KURIServer* server, const char* path, const char* serialNumber,
                                       const char* counter, uint64_t* value, uint64_t* sampleTime,
                                       char* error, size_t errorSize, unsigned major, unsigned minor);
QUARN_API int perfGetObjectInstanceVOL(KURIServer* server, const char* counter, const char* volumeName,
                                       uint64_t* value, uint64_t* sampleTime, char* error, size_t errorSize);
QUARN_API int perfGetObjectInstanceDisk(KURIServer* server, const char* counter, const char* diskUID,
                                        uint64_t* value, uint64_t* sampleTime, char* error, size_t errorSize);

enum PerfObjectEnum {
    PERF_OBJECT_FRONTEND,
    PERF_OBJECT_BACKEND,
    PERF_OBJECT_AGGREGATE,
    PERF_OBJECT_PLEX,
    PERF_OBJECT_VOLUME,
};

struct IOCounters {
    const char* mName;
    uint64_t mSampleTime;
    uint64_t mTotalOps;
    uint64_t mReadOps;
    uint64_t mWriteOps;
    uint64_t mReadHits; ///< Only the front end counts hits.
    uint64_t mWriteHits;
    uint64_t mBytesRead;
    uint64_t mBytesWritten;
};
QUARN_RECORD(IOCounters, freeIOCounters, freeIOCountersList)

/// Appends those of the named object, or of all when `name` is null, with one exchange. An object that is
/// offline has none.
QUARN_API void getIOCounters(QUARNStatus* status, const Filer* filer, PerfObjectEnum object, const char* name,
                             VRKList counters);

/// A number that the version lacks is 0.
QUARN_API void getSystemVersion(const Filer* filer, QUARNStatus* status, unsigned* major, unsigned* minor,
                                unsigned* micro);
