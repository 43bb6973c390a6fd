/*
 * Links disk extents to the RAID groups built on them by DeviceID. From a disk the device name
 * kind is passed, while from a group the disk filter for RAID is used. Groups are the enumerated
 * end and are checked first, and the shared extent support adds the composite properties.
 */
#include "filters/block.h"
#include "support/association_provider.h"
#include "support/extents.h"

using namespace quarn;

namespace {

CMPIArray* fromDisk(const Traversal& from)
{
    return from.ask(DEVICENAME_DISK, from.key("DeviceID"));
}

CMPIArray* fromGroup(const Traversal& from)
{
    return from.ask(DISK_FILTER_RAID, from.key("DeviceID"));
}

constexpr Association association{
    .a = {"QUARN_DiskExtent", "Antecedent", "libdiskextentcore.so", fromDisk},
    .b = {"QUARN_RAIDGroupExtent", "Dependent", "libraidgroupextentcore.so", fromGroup},
    .enumerated = Side::B,
    .reading = {.notFound = "QUARN_RAIDGroupBasedOnDisk Instance not found", .checkedFirst = Side::B},
    .properties = describeCompositeBasedOn,
    .empties = compositeBasedOnEmpties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_RAIDGroupBasedOnDisk, association)
