#include "wbemquarni/share.h"

#include "listings.h"
#include "record.h"
#include "wbemquarni/volume.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(Share, freeShare, freeShares)

namespace {

constexpr Listing shareListing{"share-list-info", "shares"};
constexpr Listing serviceListing{"file-service-list-info", "file-services"};

/// In the order of preference.
constexpr FileExportSetting exportSettings[] = {{"NFS", SHARE_TYPE_NFS, 2}, {"CIFS", SHARE_TYPE_CIFS, 3}};

const char* protocolOf(ShareType type)
{
    const auto setting = std::ranges::find(exportSettings, type, &FileExportSetting::mShareType);
    return setting == std::end(exportSettings) ? nullptr : setting->mName;
}

Rows enabledServices(const Filer* filer, const char* protocol)
{
    return list(filer, serviceListing, {{"protocol", protocol}, {"enabled", "true"}});
}

std::vector<const FileExportSetting*> offeredSettings(const Filer* filer, ShareType type)
{
    const Rows services = enabledServices(filer, protocolOf(type));
    std::vector<const FileExportSetting*> offered;
    for (const FileExportSetting& setting : exportSettings) {
        const auto serves = [&](const Node& row) {
            return getShareTypeFromProtocol(row.text("protocol")) == setting.mShareType;
        };
        if ((type == SHARE_TYPE_ALL || type == setting.mShareType) && std::ranges::any_of(services, serves))
            offered.push_back(&setting);
    }
    return offered;
}

const FileExportSetting* firstOffered(const Filer* filer, ShareType type, QUARNStatus* status)
{
    return reporting(status, [&] {
        const auto offered = offeredSettings(filer, type);
        return offered.empty() ? nullptr : offered.front();
    });
}

/// A mount path may spell its volume in another case.
std::string volumeCalled(const Filer* filer, const std::string& name, const char* mount)
{
    if (!list(filer, volumeListing, {{"name", name.c_str()}}).empty())
        return name;
    for (const Node& row : list(filer, volumeListing))
        if (strcasecmp(row.text("name"), name.c_str()) == 0)
            return row.text("name");
    throw Failure(fmt::format("{}: no volume holds {}", serverOf(filer).address(), mount));
}

} // namespace

VRKList getAllShares(const Filer* filer, ShareType type, const char* mount, const char* share,
                     const char* volumeUuid, QUARNStatus* status)
{
    const auto fill = [&](VRKList shares) {
        if (type != SHARE_TYPE_ALL && !protocolOf(type))
            return;
        const Arguments filters{{"protocol", protocolOf(type)},
                                {"mount-point", mount},
                                {"share-name", share},
                                {"volume-uuid", volumeUuid}};
        for (const Node& row : list(filer, shareListing, filters)) {
            auto record = newRecord<Share>();
            record->mType = getShareTypeFromProtocol(row.text("protocol"));
            record->mMount = record->keep(row.text("mount-point"));
            record->mShare = record->keep(row.text("share-name"));
            if (record->mType != SHARE_TYPE_UNKNOWN)
                append(shares, std::move(record));
        }
    };
    return reporting(status, [&] { return newList(freeShares, fill); });
}

char* getVolumeNameFromMount(const Filer* filer, const char* mount, QUARNStatus* status)
{
    return reporting(status, [&] {
        constexpr std::string_view prefix = "/vol/";
        std::string_view rest = mount;
        if (!rest.starts_with(prefix))
            return getRootVolumeName(status, filer);
        rest.remove_prefix(std::min(rest.find_first_not_of('/', prefix.size()), rest.size()));
        return newText(volumeCalled(filer, std::string(rest.substr(0, rest.find('/'))), mount));
    });
}

int isServiceLicensed(const Filer* filer, const char* service, QUARNStatus* status)
{
    return reporting(status, [&] { return !enabledServices(filer, service).empty(); });
}

char* getServiceVersions(const Filer* filer, const char* service, QUARNStatus* status)
{
    return reporting(status, [&] {
        const Rows rows = enabledServices(filer, service);
        return newText(rows.empty() ? "" : rows.begin()->text("versions"));
    });
}

VRKList getFileExportSettings(const Filer* filer, ShareType type, QUARNStatus* status)
{
    const auto fill = [&](VRKList settings) {
        for (const FileExportSetting* setting : offeredSettings(filer, type))
            if (!VRKList_append(settings, const_cast<FileExportSetting*>(setting)))
                throw std::bad_alloc();
    };
    return reporting(status, [&] { return newList(freeFileExportSettings, fill); });
}

void freeFileExportSettings(VRKList settings)
{
    VRKList_free(settings, nullptr);
}

const FileExportSetting* getFileExportSettingByName(const Filer* filer, const char* name, QUARNStatus* status)
{
    return firstOffered(filer, getShareTypeFromProtocol(name), status);
}

const FileExportSetting* getDefaultFileExportSetting(const Filer* filer, QUARNStatus* status)
{
    return firstOffered(filer, SHARE_TYPE_ALL, status);
}

ShareType getShareTypeFromProtocol(const char* settingName)
{
    for (const FileExportSetting& setting : exportSettings)
        if (settingName && std::strcmp(setting.mName, settingName) == 0)
            return setting.mShareType;
    return SHARE_TYPE_UNKNOWN;
}
