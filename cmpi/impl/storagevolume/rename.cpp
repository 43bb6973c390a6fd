#include "rename.h"

#include "cmpikit/storage_volume.h"
#include "support/kuri.h"
#include "wbemquarni/cache.h"

using namespace quarn;

namespace {

constexpr size_t maxPathLength = 512;

/// "/vol/VOLUME/"
std::string volumePrefixOf(const CMPIBroker* broker, std::string path)
{
    CMPIStatus status = statusOk;
    const char* volume = nullptr;
    decodeVolumeFromLUNPath(broker, &status, path.data(), &volume);
    if (status.rc != CMPI_RC_OK)
        throw Error("QUARN_StorageVolume: Not able to decode volume name from lunPath.");
    return std::string("/vol/") + volume + '/';
}

[[noreturn]] void refuseName(const std::string& problem)
{
    throw Error(CMPI_RC_ERR_INVALID_PARAMETER, "QUARN_StorageVolume: ElementName " + problem);
}

std::string newPathOf(const std::string& volumePrefix, const std::string& elementName)
{
    std::string path = elementName.starts_with('/') ? elementName : volumePrefix + elementName;
    if (!path.starts_with(volumePrefix))
        refuseName("must be a name, or a path within " + volumePrefix);
    if (path.size() > maxPathLength)
        refuseName("makes the path longer than " + std::to_string(maxPathLength) + " characters");
    for (const char* segment : {"//", "/./", "/../"})
        if (contains((path + '/').c_str(), segment))
            refuseName("must not be empty, nor have an empty, '.' or '..' segment");
    return path;
}

void callLunRename(const Filer& filer, const std::string& path, const std::string& newPath)
{
    const kuri::Connection connection(filer, "QUARN_StorageVolume: Failed to create Server connection.");
    kuri::Element request("lun-move", "QUARN_StorageVolume: lun-move api creation failed.");
    request.addText("new-path", newPath, "QUARN_StorageVolume: Failed to add new-path parameter.")
        .addText("path", path, "QUARN_StorageVolume: Failed to add path parameter.");
    kuri::call(connection.get(), request);
}

} // namespace

bool renameLun(const Scope& scope, const std::string& path, const std::string& elementName)
{
    // What a client read and sends back unchanged is never refused.
    if (elementName == path)
        return false;
    const std::string newPath = newPathOf(volumePrefixOf(scope.broker(), path), elementName);
    if (newPath == path)
        return false;

    const Filer& filer = scope.filer();
    callLunRename(filer, path, newPath);
    // The LUN has its new name whatever becomes of the cache.
    FilerCache_deleteLUN(&filer, path.c_str(), StorageStatus().get());
    FilerCache_addLUN(&filer, newPath.c_str(), StorageStatus().get());
    return true;
}
