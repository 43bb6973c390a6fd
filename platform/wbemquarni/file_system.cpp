#include "wbemquarni/file_system.h"

#include "exchange.h"
#include "record.h"

#include <cstring>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(FileSystemInfo, freeFileSystem, freeFileSystems)

namespace {

constexpr Listing fileSystemListing{"file-system-list-info", "file-systems"};
constexpr int noSuchObject = 9003;

constexpr FileSystemSetting settings[] = {{1, "Case-sensitive", 1}, {2, "Case-insensitive", 0}};

const FileSystemSetting* settingOf(const Node& row)
{
    return &settings[row.flag("case-sensitive") ? 0 : 1];
}

/// Never from the cache: whether data is destroyed depends on the answer.
std::shared_ptr<const Reply> currentStatus(const Filer* filer, const char* uuid)
{
    return exchange(serverOf(filer), "volume-status", {{"uuid", uuid}});
}

} // namespace

const FileSystemSetting* getFSSettingByID(const Filer*, unsigned id)
{
    return id >= 1 && id <= std::size(settings) ? &settings[id - 1] : nullptr;
}

const FileSystemSetting* getFSSettingFromVolume(const Filer* filer, const char* uuid, QUARNStatus* status)
{
    return reporting(status, [&] {
        const Rows rows = list(filer, fileSystemListing, {{"uuid", uuid}});
        return !uuid || rows.empty() ? nullptr : settingOf(*rows.begin());
    });
}

int areFSSettingsSame(const FileSystemSetting* a, const FileSystemSetting* b)
{
    return a && b && a->mID == b->mID;
}

VRKList getFileSystems(const Filer* filer, const char* uuid, const char* volume, QUARNStatus* status)
{
    const auto fill = [&](VRKList fileSystems) {
        for (const Node& row : list(filer, fileSystemListing, {{"uuid", uuid}, {"name", volume}})) {
            auto fileSystem = newRecord<FileSystemInfo>();
            fileSystem->mUUID = fileSystem->keep(row.text("uuid"));
            fileSystem->mVolume = fileSystem->keep(row.text("name"));
            fileSystem->mOnline = std::string_view(row.text("state")) == "online";
            fileSystem->mBlockSize = row.number("block-size");
            fileSystem->mSize = row.number("size-total");
            fileSystem->mSizeAvailable = row.number("size-available");
            fileSystem->mSetting = settingOf(row);
            append(fileSystems, std::move(fileSystem));
        }
    };
    return reporting(status, [&] { return newList(freeFileSystems, fill); });
}

VolumeInfo* getFileSystemFromUUID(const Filer* filer, const char* uuid, QUARNStatus* status)
{
    return reporting(status, [&]() -> VolumeInfo* {
        VRKList volumes = newList(freeVolumeInfo, [&](VRKList found) {
            getVolumeInfo(status, filer, uuid, nullptr, nullptr, VOLUME_TYPE_ALL, 1, found);
        });
        // The caller may delete what it gets, so the storage system's filter is not taken on trust.
        const auto hasUuid = [](const void* volume, const void* wanted) -> int {
            return wanted && std::strcmp(static_cast<const VolumeInfo*>(volume)->uuid,
                                         static_cast<const char*>(wanted)) == 0;
        };
        void* volume = VRKList_remove(volumes, VRKList_getFirstElement(volumes, hasUuid, uuid));
        freeVolumeInfo(volumes);
        return static_cast<VolumeInfo*>(volume);
    });
}

int isFileSystemInUse(const Filer* filer, const VolumeInfo* volume, QUARNStatus* status)
{
    return reporting(status, [&] { return currentStatus(filer, volume->uuid)->results().flag("in-use"); });
}

void takeFileSystemOfflineNoCache(const Filer* filer, const VolumeInfo* volume, uint32_t waitMinutes,
                                  QUARNStatus* status)
{
    reporting(status, [&] {
        exchange(serverOf(filer), "volume-offline",
                 {{"uuid", volume->uuid}, {"wait-minutes", std::to_string(waitMinutes).c_str()}});
    });
}

int destroyFileSystemIfOffline(const Filer* filer, const char* uuid, QUARNStatus* status)
{
    return reporting(status, [&] {
        try {
            const std::shared_ptr<const Reply> reply = currentStatus(filer, uuid);
            const Node volume = reply->results();
            if (std::string_view(volume.text("state")) != "offline") {
                // Without a request that waits, it will never go: the request was lost, or undone.
                const char* going = volume.optionalText("going-offline");
                if (going && std::string_view(going) == "false")
                    volume.fail("the volume is online, and nothing is taking it offline");
                return false;
            }
            exchange(serverOf(filer), "volume-destroy", {{"uuid", uuid}});
        } catch (const Failure& failure) {
            if (failure.number != noSuchObject)
                throw;
        }
        forgetFacts(serverOf(filer));
        return true;
    });
}
