// Disks.
#pragma once

#include "wbemquarni/filer.h"

/// 1 when the storage system has a spare disk, 0 when it has none, -1 when it could not be asked.
QUARN_API int filerHasSpares(const Filer* filer);
