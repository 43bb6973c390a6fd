// An export setting and the capabilities for the same type of share.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

/// The InstanceID at either end carries the setting's name.
CMPIArray* fromEitherEnd(const Traversal& from)
{
    const FileExportSetting* setting = exportSettingNamed(from.filer(), from.nameInInstanceId());
    return setting ? from.ask(&setting->mShareType) : nullptr;
}

void properties(InstanceBuilder& out, const Link&)
{
    out.setArray("ValueRange", {ValueRange::Point});
    out.setArray("ValueRole", {ValueRole::Supported});
    out.set("PropertyPolicy", PropertyPolicy::Independent);
}

constexpr Association association{
    .a = {"QUARN_ExportedFileShareSetting", "PartComponent", "libexportedfilesharesettingcore.so",
          fromEitherEnd},
    .b = {"QUARN_ExportedShareCapabilities", "GroupComponent", "libexportedsharecapabilitiescore.so",
          fromEitherEnd},
    .enumerated = Side::B,
    .reading = {.notFound = "QUARN_ExportSettingsCapabilities Instance not found"},
    .properties = properties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ExportSettingsCapabilities, association)
