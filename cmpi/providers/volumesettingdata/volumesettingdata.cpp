/*
 * Links storage volumes to their settings. A volume's DeviceID is first resolved to a LUN path,
 * the hint for the setting library; a setting's name within its InstanceID leads back to the
 * volume.
 */
#include "support/association_provider.h"

#include "filters/block.h"
#include "support/block.h"

using namespace quarn;

namespace {

CMPIArray* fromStorageVolume(const Traversal& from)
{
    const std::string lunPath = lunPathOf(from.broker(), from.filer(), from.key("DeviceID"));
    if (from.form() == Form::Instances) {
        // The prefix takes 46 of the 254 characters, so a LUN path longer than 208 is cut in the
        // log, while ask still gets it whole.
        constexpr size_t longestLine = 254;
        const std::string line = "In getInstancesFromStorageVolume, LunPath is =" + lunPath;
        logDebugStatus(from.broker(), "QUARN_VolumeSettingData", line.substr(0, longestLine).c_str());
    }
    return from.ask(lunPath);
}

CMPIArray* fromVolumeSettings(const Traversal& from)
{
    return from.ask(STORAGEVOLUME_FILTER_SETTING, from.nameInInstanceId());
}

constexpr Association association{
    .a = {"QUARN_StorageVolume", "ManagedElement", "libstoragevolumecore.so", fromStorageVolume},
    .b = {"QUARN_VolumeSetting", "SettingData", "libvolumesettingcore.so", fromVolumeSettings},
    .enumerated = Side::B,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_VolumeSettingData, association)
