// Keeping what is remembered of a storage system in step with our own changes to it.
#pragma once

#include "wbemquarni/filer.h"

QUARN_API void FilerCache_renameIGroup(const Filer* filer, const char* igroup, const char* newName,
                                       QUARNStatus* status);
QUARN_API void updateCachedUnMappingInfo(const Filer* filer, int groupDestroyed, const char* igroup,
                                         VRKList lunPaths, VRKList initiators, QUARNStatus* status);
