/*
 * Links varnvol extents to storage volumes. Both ends send a DeviceID, so the filter code has to
 * tell the far library which kind of object it names.
 */
#include "filters/block.h"
#include "support/association_provider.h"
#include "support/extents.h"

using namespace quarn;

namespace {

CMPIArray* fromVarn(const Traversal& from)
{
    return from.ask(STORAGEVOLUME_FILTER_VARNVOL, from.key("DeviceID"));
}

CMPIArray* fromVolume(const Traversal& from)
{
    return from.ask(VARNVOL_FILTER_STORAGEVOLUME, from.key("DeviceID"));
}

// Since properties and empties are set, link instances are built here from far-end paths, not by
// libcmpikit.
constexpr Association association{
    .a = {"QUARN_VarnVolExtent", "Antecedent", "libvarnvolextentcore.so", fromVarn},
    .b = {"QUARN_StorageVolume", "Dependent", "libstoragevolumecore.so", fromVolume},
    .reading = {.notFound = "QUARN_VolumeBasedOnVarnVol Instance not found", .checkedFirst = Side::B},
    .properties = describeBasedOn,
    .empties = basedOnEmpties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_VolumeBasedOnVarnVol, association)
