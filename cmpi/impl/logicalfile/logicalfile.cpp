// QUARN_LogicalFile: one for each directory that is shared, in however many ways.
#include "support/block.h"
#include "support/files.h"

#include <unordered_map>
#include <unordered_set>

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_LogicalFile";
constexpr size_t longestParsedMount = 256;

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint64, "FileSize"},
    {CMPI_dateTime, "CreationDate"},
    {CMPI_dateTime, "LastModified"},
    {CMPI_dateTime, "LastAccessed"},
    {CMPI_boolean, "Readable"},
    {CMPI_boolean, "Writeable"},
    {CMPI_boolean, "Executable"},
    {CMPI_string, "CompressionMethod"},
    {CMPI_string, "EncryptionMethod"},
    {CMPI_uint64, "InUseCount"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {CMPI_uint16, "HealthState"},
    {},
};

struct LogicalFile {
    std::string mVolume; ///< Its UUID.
    std::string mMount;
};

std::string volumeNameOf(const Filer& filer, std::string_view mount)
{
    if (!mount.starts_with(volumesDirectory))
        return rootVolumeName(filer);
    std::string name = splitVolumePath(mount.substr(0, longestParsedMount)).volume;
    if (name.empty())
        throw Error("QUARN_LogicalFileFailed to extract volume name from share");
    return name;
}

Records<LogicalFile> getAllLogicalFiles(const Filer& filer, const char* volumeUuid, const char* mount)
{
    const Records<Share> shares = readShares(filer, {.mount = mount, .volumeUuid = volumeUuid});
    std::unordered_map<std::string, std::string> uuidsByName;
    for (const VolumeInfo& volume : readVolumes(filer, {.uuid = volumeUuid}))
        uuidsByName.emplace(lowerCase(volume.name), volume.uuid);

    Records<LogicalFile> files;
    std::unordered_set<std::string_view> mounts;
    for (const Share& share : shares) {
        if (!mounts.insert(share.mMount).second)
            continue;
        const auto volume = uuidsByName.find(lowerCase(volumeNameOf(filer, share.mMount)));
        if (volume != uuidsByName.end())
            files.add(LogicalFile{volume->second, share.mMount});
    }
    return files;
}

Records<LogicalFile> selectFiles(const Query& query)
{
    return getAllLogicalFiles(query.filer(), query.hint1.text(), query.hint2.text());
}

Records<LogicalFile> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName("CSName");
    return getAllLogicalFiles(filer, lookup.key("FSName").c_str(), lookup.key("Name").c_str());
}

void getObjectPath(PathBuilder& out, const LogicalFile& file)
{
    out.key("CSCreationClassName", storageSystemClass);
    out.key("CSName", out.scope().systemName());
    out.key("FSCreationClassName", localFileSystemClass);
    out.key("FSName", file.mVolume);
    out.key("CreationClassName", className);
    out.key("Name", file.mMount);
}

void getSingleInstance(InstanceBuilder& out, const LogicalFile& file)
{
    out.setCaptionAndDescription(className);
    out.set("ElementName", file.mMount);
}

constexpr Library<LogicalFile> library{
    .className = className,
    .select = selectFiles,
    .find = _exists,
    .keys = getObjectPath,
    .properties = getSingleInstance,
    .empties = empties,
    .outOfMemory = "QUARN_LogicalFileInsufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
