// Reading shares, settings and quotas, and the identifiers that name them.
#pragma once

#include "cmpikit/files.h"
#include "filters/files.h"
#include "support/library.h"

namespace quarn {

constexpr const char* localFileSystemClass = "QUARN_LocalFS";

/// A filter that is left out selects everything.
struct ShareQuery {
    ShareType type = SHARE_TYPE_ALL;
    const char* mount = nullptr;
    const char* name = nullptr;
    const char* volumeUuid = nullptr;
};
Records<Share> readShares(const Filer& filer, const ShareQuery& query);

struct ShareId {
    std::string host;
    unsigned port;
    ShareType type;
    std::string mount;
    std::string name;
};
ShareId splitShareId(std::string instanceId);

struct VolumePath {
    std::string volume; ///< Empty when the path names none.
    std::string rest;
};
constexpr std::string_view volumesDirectory = "/vol/";
/// Of a path that starts with volumesDirectory.
VolumePath splitVolumePath(std::string_view path);

Records<FileExportSetting> readExportSettings(const Filer& filer, ShareType type);
/// Null when the storage system does not offer it.
const FileExportSetting* exportSettingNamed(const Filer& filer, const std::string& name);

// `select`, `find` and `keys` of the classes that have an object for each export setting.
Records<FileExportSetting> selectExportSettings(const Query& query);
Records<FileExportSetting> findExportSetting(Lookup& lookup);
void exportSettingKeys(PathBuilder& out, const FileExportSetting& setting);

/// The record of a class that has one object for each storage system, whose system name is its InstanceID.
struct SystemCapabilities {};
Records<SystemCapabilities> selectCapabilities(const Query& query);
Records<SystemCapabilities> findCapabilities(Lookup& lookup);
void capabilitiesKeys(PathBuilder& out, const SystemCapabilities& capabilities);

/// The endpoint of a file service, which exists while the service is enabled.
struct TCPTarget {
    const char* mService;
    const char* mPort;
    ProtocolIFType mProtocolIFType;
    OperationalStatus mOperStatus = OperationalStatus::Ok;
};
/// The endpoint, or none when it is disabled or `port` is given and is another.
Records<TCPTarget> getTCPTargets(const Filer& filer, const TCPTarget& endpoint, const char* port);
void fileEndpointKeys(PathBuilder& out, const TCPTarget& endpoint);
void describeFileEndpoint(InstanceBuilder& out, const TCPTarget& endpoint, const char* className);

std::vector<const FileSystemSetting*> fileSystemSettings(const Filer& filer);
FilenameCase filenameCaseOf(const FileSystemSetting& setting);

struct PrincipalId {
    std::string host;
    unsigned port;
    std::string name;
    QuotaTypeEnum type;
};
PrincipalId splitPrincipalId(std::string instanceId);

struct QuotaEntryId {
    std::string host;
    unsigned port;
    Owned<QuotaKURIKeys> keys;
};
QuotaEntryId splitQuotaEntryId(std::string instanceId);
/// None when the storage system has no such entry.
Owned<FilerQuotaEntry> readQuotaEntry(const Filer& filer, const QuotaKURIKeys& keys);

/// How a limit array shows a resource without a limit.
enum class NoLimit {
    /// The storage system's own value, every bit set, which every server carries as it is.
    AllBitsSet,
    /// An element without a value, which one server sends as 0 and the other drops.
    WithoutValue,
};

/// The properties that an entry and a report row have in common.
void describeQuota(InstanceBuilder& out, const QuotaKURIKeys& keys, const QuotaLimits& limits,
                   NoLimit noLimit);

} // namespace quarn
