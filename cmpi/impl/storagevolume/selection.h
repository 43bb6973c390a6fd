#pragma once

#include "support/library.h"
#include "wbemquarni/lun.h"

constexpr const char* insufficientMemory = "QUARN_StorageVolume: Insufficient memory";

/// The LUNs that a StorageVolumeFilter and its text select.
quarn::Records<LunInfo> getStorageVolumes(const quarn::Query& query);
