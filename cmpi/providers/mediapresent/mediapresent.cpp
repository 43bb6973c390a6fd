/*
 * Links disk drives to the extents on them. A drive's name is extracted from its DeviceID and sent
 * with the name filter, while an extent passes its DeviceID unchanged.
 */
#include "cmpikit/disk_drive.h"
#include "filters/block.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromDisk(const Traversal& from)
{
    return from.ask(DISK_FILTER_NAME, from.keyBy(getNameFromPathDeviceID).get());
}

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

constexpr Association association{
    .a = {"QUARN_DiskDrive", "Antecedent", "libdiskdrivecore.so", fromDisk},
    .b = {"QUARN_DiskExtent", "Dependent", "libdiskextentcore.so", fromExtent},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_MediaPresent, association)
