// QUARN_LocalFS: the file system of each volume.
#include "support/files.h"
#include "support/jobs.h"

using namespace quarn;

namespace {

constexpr uint32_t longestFileName = 255;

Records<FileSystemInfo> readFileSystems(const Filer& filer, const char* uuid, const char* volume)
{
    return checked([&](QUARNStatus* status) {
        return Records<FileSystemInfo>::adopt(getFileSystems(&filer, uuid, volume, status));
    });
}

/// The hints are a volume's UUID and a volume's name.
Records<FileSystemInfo> selectFileSystems(const Query& query)
{
    return readFileSystems(query.filer(), query.hint1.text(), query.hint2.text());
}

Records<FileSystemInfo> findFileSystem(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName("CSName");
    return readFileSystems(filer, lookup.key("Name").c_str(), nullptr);
}

void keys(PathBuilder& out, const FileSystemInfo& fileSystem)
{
    out.key("CSCreationClassName", storageSystemClass);
    out.key("CSName", out.scope().systemName());
    out.key("CreationClassName", localFileSystemClass);
    out.key("Name", fileSystem.mUUID);
}

void properties(InstanceBuilder& out, const FileSystemInfo& fileSystem)
{
    out.set("ElementName", fileSystem.mVolume);
    out.set("Root", std::string(volumesDirectory) + fileSystem.mVolume);
    out.setArray("OperationalStatus",
                 {fileSystem.mOnline ? OperationalStatus::Ok : OperationalStatus::Stopped});
    out.set("EnabledState", fileSystem.mOnline ? EnabledState::Enabled : EnabledState::EnabledButOffline);
    out.set("FileSystemType", "QUARN");
    out.set("PersistenceType", FileSystemPersistence::Persistent);
    out.set("BlockSize", fileSystem.mBlockSize);
    out.set("FileSystemSize", fileSystem.mSize);
    out.set("AvailableSpace", fileSystem.mSizeAvailable);
    out.set("CaseSensitive", fileSystem.mSetting->mCaseSensitive != 0);
    out.set("CasePreserved", true);
    out.set("MaxFileNameLength", longestFileName);
    out.setCaptionAndDescription(localFileSystemClass);
}

constexpr Library<FileSystemInfo> library{
    .className = localFileSystemClass,
    .select = selectFileSystems,
    .find = findFileSystem,
    .keys = keys,
    .properties = properties,
};

/// The job starts when the volume has been told to go offline, and ends with its destruction.
ProviderUpdate continueDeletion(const Filer& filer, const std::string& uuid, unsigned)
{
    const bool gone = checked(
        [&](QUARNStatus* status) { return destroyFileSystemIfOffline(&filer, uuid.c_str(), status); });
    return gone ? jobCompleted : jobRunning(0);
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_JOB_EXPORT(continueDeletion)
