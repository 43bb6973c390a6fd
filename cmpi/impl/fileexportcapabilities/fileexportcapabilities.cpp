// QUARN_FileExportCapabilities: the protocols with which a storage system shares files.
#include "support/files.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FileExportCapabilities";

constexpr EmptyCMPIProperty empties[] = {{CMPI_stringA, "ProtocolVersions"}, {}};

std::vector<uint16_t> protocolsOf(const Filer& filer)
{
    std::vector<uint16_t> protocols;
    for (const FileExportSetting& setting : readExportSettings(filer, SHARE_TYPE_ALL))
        protocols.push_back(setting.mProtocolType);
    return protocols;
}

void getSingleInstance(InstanceBuilder& out, const SystemCapabilities&)
{
    out.set("ElementName", "File System Export Capabilities");
    out.setLazily("FileSharingProtocol", [&] { return protocolsOf(out.filer()); });
    out.setArray("SupportedSynchronousMethods",
                 {FileExportMethod::Create, FileExportMethod::Modify, FileExportMethod::Release});
    out.setArray<FileExportMethod>("SupportedAsynchronousMethods", {});
    out.set("InitialEnabledState", EnabledState::Enabled);
    out.set("Caption", out.scope().systemName());
    out.set("Description", className);
}

constexpr Library<SystemCapabilities> library{
    .className = className,
    .select = selectCapabilities,
    .find = findCapabilities,
    .keys = capabilitiesKeys,
    .properties = getSingleInstance,
    .empties = empties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
