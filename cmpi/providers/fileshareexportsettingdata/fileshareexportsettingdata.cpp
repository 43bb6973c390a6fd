// The export setting of a share.
#include "support/association_provider.h"
#include "support/files.h"

using namespace quarn;

namespace {

CMPIArray* fromFileShare(const Traversal& from)
{
    const ShareType type = splitShareId(from.key("InstanceID")).type;
    return from.ask(&type);
}

CMPIArray* fromExportedFSSetting(const Traversal& from)
{
    const FILESHAREFILTER filter{.mType = getShareTypeFromProtocol(from.nameInInstanceId().c_str())};
    return from.ask(&filter);
}

constexpr Association association{
    .a = {"QUARN_FileShare", "ManagedElement", "libfilesharecore.so", fromFileShare},
    .b = {"QUARN_ExportedFileShareSetting", "SettingData", "libexportedfilesharesettingcore.so",
          fromExportedFSSetting},
    .reading = {.notFound = "QUARN_FileShareExportSettingDataInstance not found"},
    .isSettingData = true,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_FileShareExportSettingData, association)
