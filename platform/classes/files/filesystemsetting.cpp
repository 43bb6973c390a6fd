// QUARN_FSSetting: the ways in which a storage system's file systems can be set up.
#include "support/files.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSSetting";

Records<FileSystemSetting> selectSettings(const Query& query)
{
    Records<FileSystemSetting> settings;
    for (const FileSystemSetting* setting : fileSystemSettings(query.filer()))
        settings.add(*setting);
    return settings;
}

void properties(InstanceBuilder& out, const FileSystemSetting& setting)
{
    out.set("ElementName", setting.mName);
    out.set("ActualFileSystemType", ActualFileSystemType::Native);
    out.set("FilenameCaseAttributes", filenameCaseOf(setting));
    out.setArray("PersistenceTypes", {FileSystemPersistence::Persistent});
    out.setCaptionAndDescription(className);
}

constexpr Library<FileSystemSetting> library{
    .className = className,
    .select = selectSettings,
    .keys = [](PathBuilder& out, const FileSystemSetting& setting) { out.instanceId(setting.mName); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
