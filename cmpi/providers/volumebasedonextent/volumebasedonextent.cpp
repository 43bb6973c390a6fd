/*
 * Links concrete extents to the volumes based on them. Each end sends its DeviceID with a filter
 * code for its direction, and describeBasedOn and basedOnEmpties complete the instances.
 */
#include "filters/block.h"
#include "support/association_provider.h"
#include "support/extents.h"

using namespace quarn;

namespace {

CMPIArray* fromExtent(const Traversal& from)
{
    return from.ask(STORAGEVOLUME_FILTER_CONCRETEEXTENT, from.key("DeviceID"));
}

CMPIArray* fromVolume(const Traversal& from)
{
    return from.ask(DEVICENAME_STORAGEVOLUME, from.key("DeviceID"));
}

// A single read verifies the volume first; if that fails, the extent is not looked up.
constexpr Association association{
    .a = {"QUARN_ConcreteExtent", "Antecedent", "libconcreteextentcore.so", fromExtent},
    .b = {"QUARN_StorageVolume", "Dependent", "libstoragevolumecore.so", fromVolume},
    .reading = {.notFound = "QUARN_VolumeBasedOnExtent Instance not found", .checkedFirst = Side::B},
    .properties = describeBasedOn,
    .empties = basedOnEmpties,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_VolumeBasedOnExtent, association)
