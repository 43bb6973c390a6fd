// The storage-data cache, which the getters read through. It is off until a storage system is added.
#pragma once

#include "wbemquarni/filer.h"

/// Starts caching the storage system, and fails if it does not answer. With `preload` its main listings are
/// read at once; otherwise each is read at its first use. The record is not kept.
QUARN_API void FilerCache_addEntry(const Filer* filer, int preload, QUARNStatus* status);
QUARN_API int FilerCache_isCacheRunning(QUARNStatus* status);
/// Empties the cache and turns it off.
QUARN_API void FilerCache_shutdownKURIUpdating(QUARNStatus* status);

// These keep what is remembered of a storage system in step with a change to it.
QUARN_API void FilerCache_addLUN(const Filer* filer, const char* path, QUARNStatus* status);
QUARN_API void FilerCache_deleteLUN(const Filer* filer, const char* path, QUARNStatus* status);
QUARN_API void FilerCache_renameIGroup(const Filer* filer, const char* igroup, const char* newName,
                                       QUARNStatus* status);
QUARN_API void updateCachedUnMappingInfo(const Filer* filer, int groupDestroyed, const char* igroup,
                                         VRKList lunPaths, VRKList initiators, QUARNStatus* status);
