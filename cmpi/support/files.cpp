#include "support/files.h"

#include "cmpikit/endpoints.h"
#include "cmpikit/filters.h"

#include <algorithm>
#include <memory>

namespace quarn {
namespace {

QuotaKind kindOf(const QuotaKURIKeys& keys)
{
    switch (keys.mType) {
    case QUOTA_TYPE_USER:
        return keys.mAbsoluteTree ? QuotaKind::UserInTree : QuotaKind::User;
    case QUOTA_TYPE_GROUP:
        return keys.mAbsoluteTree ? QuotaKind::GroupInTree : QuotaKind::Group;
    case QUOTA_TYPE_TREE:
        return QuotaKind::Tree;
    default:
        return QuotaKind::Unknown;
    }
}

const CMPIArray* limitsOf(const CMPIBroker* broker, uint64_t space, uint64_t files, NoLimit noLimit)
{
    CMPIArray* array = newArray(broker, 2, CMPI_uint64);
    const bool valued = noLimit == NoLimit::AllBitsSet;
    if (space != QUOTA_NO_LIMIT || valued)
        setElement(broker, array, 0, toValue(broker, space));
    if (files != QUOTA_NO_LIMIT || valued)
        setElement(broker, array, 1, toValue(broker, files));
    return array;
}

} // namespace

Records<Share> readShares(const Filer& filer, const ShareQuery& query)
{
    return checked([&](QUARNStatus* status) {
        return Records<Share>::adopt(
            getAllShares(&filer, query.type, query.mount, query.name, query.volumeUuid, status));
    });
}

ShareId splitShareId(std::string instanceId)
{
    const char* host = nullptr;
    const char* mount = nullptr;
    const char* name = nullptr;
    unsigned port = 0;
    ShareType type = SHARE_TYPE_UNKNOWN;
    checked([&](QUARNStatus* status) {
        decodeFileShareID(instanceId.data(), &host, &port, &type, &mount, &name, status);
    });
    return {host, port, type, mount, name};
}

VolumePath splitVolumePath(std::string_view path)
{
    path.remove_prefix(std::min(path.find_first_not_of('/', volumesDirectory.size()), path.size()));
    const size_t end = path.find('/');
    return {std::string(path.substr(0, end)), std::string(end == path.npos ? "" : path.substr(end + 1))};
}

Records<FileExportSetting> readExportSettings(const Filer& filer, ShareType type)
{
    using List = std::unique_ptr<VRKListNode, void (*)(VRKList)>;
    const List list = checked([&](QUARNStatus* status) {
        return List(getFileExportSettings(&filer, type, status), freeFileExportSettings);
    });
    Records<FileExportSetting> settings;
    for (const FileExportSetting* setting : elementsOf<FileExportSetting>(list.get()))
        settings.add(*setting);
    return settings;
}

const FileExportSetting* exportSettingNamed(const Filer& filer, const std::string& name)
{
    return checked(
        [&](QUARNStatus* status) { return getFileExportSettingByName(&filer, name.c_str(), status); });
}

Records<FileExportSetting> selectExportSettings(const Query& query)
{
    const ShareType* type = query.hint1.record<ShareType>();
    return readExportSettings(query.filer(), type ? *type : SHARE_TYPE_ALL);
}

Records<FileExportSetting> findExportSetting(Lookup& lookup)
{
    const std::string name = lookup.useInstanceId();
    if (const FileExportSetting* setting = exportSettingNamed(lookup.filer(), name))
        return *setting;
    return {};
}

void exportSettingKeys(PathBuilder& out, const FileExportSetting& setting)
{
    out.instanceId(setting.mName);
}

Records<SystemCapabilities> selectCapabilities(const Query&)
{
    return SystemCapabilities{};
}

Records<SystemCapabilities> findCapabilities(Lookup& lookup)
{
    lookup.useSystem(hostInSystemName(lookup.broker(), lookup.key("InstanceID")));
    return SystemCapabilities{};
}

void capabilitiesKeys(PathBuilder& out, const SystemCapabilities&)
{
    out.key("InstanceID", out.scope().systemName());
}

Records<TCPTarget> getTCPTargets(const Filer& filer, const TCPTarget& endpoint, const char* port)
{
    if (passesStringFilter(port, endpoint.mPort) &&
        checked([&](QUARNStatus* status) { return isServiceLicensed(&filer, endpoint.mService, status); }))
        return endpoint;
    return {};
}

void fileEndpointKeys(PathBuilder& out, const TCPTarget& endpoint)
{
    const Text name = checked([&](CMPIStatus* status) {
        return Text(encodeTCPEndpointName(out.broker(), status, endpoint.mService, endpoint.mPort));
    });
    out.scopedKeys("Name", name.string());
}

void describeFileEndpoint(InstanceBuilder& out, const TCPTarget& endpoint, const char* className)
{
    out.set("NameFormat", std::string(endpoint.mService) + ":<Port Number>");
    out.set("ProtocolIFType", endpoint.mProtocolIFType);
    out.set("Description", className);
    out.setArray("OperationalStatus", {endpoint.mOperStatus});
}

std::vector<const FileSystemSetting*> fileSystemSettings(const Filer& filer)
{
    std::vector<const FileSystemSetting*> settings;
    for (unsigned id = 1; const FileSystemSetting* setting = getFSSettingByID(&filer, id); ++id)
        settings.push_back(setting);
    return settings;
}

FilenameCase filenameCaseOf(const FileSystemSetting& setting)
{
    return setting.mCaseSensitive ? FilenameCase::Sensitive : FilenameCase::IndifferentAndPreserved;
}

PrincipalId splitPrincipalId(std::string instanceId)
{
    const char* host = nullptr;
    const char* name = nullptr;
    unsigned port = 0;
    QuotaTypeEnum type = QUOTA_TYPE_UNKNOWN;
    checked([&](QUARNStatus* status) {
        decodePrincipalEntryID(instanceId.data(), &host, &port, &name, &type, status);
    });
    return {host, port, name, type};
}

QuotaEntryId splitQuotaEntryId(std::string instanceId)
{
    const char* host = nullptr;
    unsigned port = 0;
    Owned<QuotaKURIKeys> keys;
    checked([&](QUARNStatus* status) {
        decodeFSQConfigEntryID(instanceId.data(), &host, &port, keys.out(), status);
    });
    return {host, port, std::move(keys)};
}

Owned<FilerQuotaEntry> readQuotaEntry(const Filer& filer, const QuotaKURIKeys& keys)
{
    return checked([&](QUARNStatus* status) { return Owned(getFilerQuotaEntry(&filer, &keys, 0, status)); });
}

void describeQuota(InstanceBuilder& out, const QuotaKURIKeys& keys, const QuotaLimits& limits,
                   NoLimit noLimit)
{
    const bool hasPrincipal = keys.mType == QUOTA_TYPE_USER || keys.mType == QUOTA_TYPE_GROUP;
    out.set("HardLimit", limitsOf(out.broker(), limits.mDiskLimit, limits.mFileLimit, noLimit));
    out.set("SoftLimit", limitsOf(out.broker(), limits.mSoftDiskLimit, limits.mSoftFileLimit, noLimit));
    out.set("SoftLimitGracePeriod", std::optional<DateTime>());
    out.set("Active", true);
    out.set("Monitored", true);
    out.setArray("ResourceType", {QuotaResource::Bytes, QuotaResource::FilesAndDirectories});
    out.set("QuotaType", kindOf(keys));
    out.set("TreeName", keys.mAbsoluteTree);
    out.set("PrincipalID", hasPrincipal ? keys.mTarget : nullptr);
    out.set("FileSystem", keys.mVolume);
}

} // namespace quarn
