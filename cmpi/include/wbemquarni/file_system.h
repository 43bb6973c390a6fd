// Volumes as file systems.
#pragma once

#include "wbemquarni/volume.h"

/// The records are constants. Their identifiers count from 1, which is the default.
struct FileSystemSetting {
    unsigned mID;
    const char* mName;
    int mCaseSensitive;
};

/// Null past the last one.
QUARN_API const FileSystemSetting* getFSSettingByID(const Filer* filer, unsigned id);
/// Null with a good status when there is no such volume.
QUARN_API const FileSystemSetting* getFSSettingFromVolume(const Filer* filer, const char* uuid,
                                                          QUARNStatus* status);
/// Null is the same as nothing.
QUARN_API int areFSSettingsSame(const FileSystemSetting* a, const FileSystemSetting* b);

struct FileSystemInfo {
    const char* mUUID;
    const char* mVolume;
    int mOnline;
    uint64_t mBlockSize;
    uint64_t mSize;
    uint64_t mSizeAvailable;
    const FileSystemSetting* mSetting;
};
QUARN_RECORD(FileSystemInfo, freeFileSystem, freeFileSystems)

/// A list of FileSystemInfo.
QUARN_API VRKList getFileSystems(const Filer* filer, const char* uuid, const char* volume,
                                 QUARNStatus* status);

/// Null with a good status when there is no such volume.
QUARN_API VolumeInfo* getFileSystemFromUUID(const Filer* filer, const char* uuid, QUARNStatus* status);
QUARN_API int isFileSystemInUse(const Filer* filer, const VolumeInfo* volume, QUARNStatus* status);
/// The volume goes offline once it is not in use, and after `waitMinutes` whether it is or not.
QUARN_API void takeFileSystemOfflineNoCache(const Filer* filer, const VolumeInfo* volume,
                                            uint32_t waitMinutes, QUARNStatus* status);
/// Non-zero when the volume is gone, whoever destroyed it. One that is not yet offline is left alone, and
/// fails when nothing is taking it offline.
QUARN_API int destroyFileSystemIfOffline(const Filer* filer, const char* uuid, QUARNStatus* status);
