// Storage volumes, and the settings they are made with.
#pragma once

#include "cmpikit/kit.h"
#include "wbemquarni/lun.h"

/// Null when memory runs out.
QUARN_API char* getStorageVolumeEncodedDeviceID(const char* serialNumber);
/// Asks the storage system for the path; code 6 when it has no such LUN. Both texts are new; `serialNumber`
/// may be null.
QUARN_API void decodeStorageVolumeDeviceID(const CMPIBroker* broker, const Filer* filer, CMPIStatus* status,
                                           const char* deviceId, char** lunPath, char** serialNumber);
/// Splits /vol/VOLUME/NAME in place.
QUARN_API void decodeVolumeFromLUNPath(const CMPIBroker* broker, CMPIStatus* status, char* lunPath,
                                       const char** volume);
QUARN_API char* getStorgeVolumeName(const CMPIBroker* broker, const LunInfo* lun, CMPIStatus* status);

// Both append LunInfo records.
QUARN_API void getAllClonedStorageVolumes(const CMPIBroker* broker, const Filer* filer, const char* lunPath,
                                          int keysOnly, VRKList luns, CMPIStatus* status);
QUARN_API void getParentStorageVolume(const CMPIBroker* broker, const Filer* filer, const char* lunPath,
                                      int keysOnly, VRKList luns, CMPIStatus* status);

/// Appends OperationalStatus values to a list of uint16.
QUARN_API void addVolumeOperationalStatusStates(const CMPIBroker* broker, CMPIStatus* status,
                                                const char* state, const char* raidStatus, int isRoot,
                                                VRKList values);
/// The same for ExtentStatus.
QUARN_API void addExtentStatusStates(const CMPIBroker* broker, CMPIStatus* status, const char* state,
                                     const char* raidStatus, VRKList values);

/// Null when memory runs out.
QUARN_API char* encodeSnapshotDeviceID(const char* volume, const char* snapshot);
/// Splits the text in place.
QUARN_API void decodeSnapshotDeviceID(const CMPIBroker* broker, CMPIStatus* status, char* deviceId,
                                      const char** volume, const char** snapshot);

enum ConcretePoolSettingIndex {
    SI_RAID_0,
    SI_RAID_4_UNMIRRORED,
    SI_RAID_4_MIRRORED_DEGRADED,
    SI_RAID_4_MIRRORED,
    SI_RAID_QZ_UNMIRRORED,
    SI_RAID_QZ_MIRRORED_DEGRADED,
    SI_RAID_QZ_MIRRORED,
    SI_MAX
};

/// A row of a static table.
struct ConcretePoolSetting {
    const char* mName;
    const char* mRaidLevelString;
    int mMirrored;
    uint16_t mPackageRedundancy;
    uint16_t mDataRedundancy;
};

QUARN_API const ConcretePoolSetting* getAllConcretePoolSettings(size_t* count);
/// Null when there is none.
QUARN_API const ConcretePoolSetting* getConcretePoolSettingByName(const char* name);
