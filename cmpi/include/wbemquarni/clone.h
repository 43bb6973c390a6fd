// Clones of LUNs.
#pragma once

#include "wbemquarni/filer.h"

/// Each storage system has one, for requests about its clone operations. Unlock it on the same thread.
QUARN_API void lockCloningMutex(const Filer* filer, QUARNStatus* status);
QUARN_API void unlockCloningMutex(const Filer* filer, QUARNStatus* status);

/// Deletes the snapshot that the LUN has been split from. One that is gone, or that still backs another LUN,
/// is no failure.
QUARN_API void deleteBackingSnapshot(const Filer* filer, const char* lunPath, QUARNStatus* status);
