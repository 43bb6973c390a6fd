// QUARN_ExportedFileShareSetting: one for each protocol with which a storage system shares files.
#include "support/files.h"

#include <sstream>

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_ExportedFileShareSetting";

std::vector<std::string> versionsOf(const Filer& filer, const char* service)
{
    std::istringstream listed(checked([&](QUARNStatus* status) {
                                  return Text(getServiceVersions(&filer, service, status));
                              }).string());
    std::vector<std::string> versions;
    for (std::string version; std::getline(listed, version, ',');)
        versions.push_back(version);
    return versions;
}

void properties(InstanceBuilder& out, const FileExportSetting& setting)
{
    out.set("ElementName", setting.mName);
    out.set("FileSharingProtocol", setting.mProtocolType);
    out.setLazily("ProtocolVersions", [&] { return versionsOf(out.filer(), setting.mName); });
    out.set("InitialEnabledState", EnabledState::Enabled);
    out.setCaptionAndDescription(className);
}

constexpr Library<FileExportSetting> library{
    .className = className,
    .select = selectExportSettings,
    .find = findExportSetting,
    .keys = exportSettingKeys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
