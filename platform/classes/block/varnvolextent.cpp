// QUARN_VarnVolExtent: one for each Varn volume.
#include "filters/block.h"
#include "support/extents.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_VarnVolExtent";

Records<VolumeInfo> readVarnVolumes(const Filer& filer, VolumeQuery query)
{
    query.type = VOLUME_TYPE_VARN;
    query.details = true;
    return readVolumes(filer, query);
}

Records<VolumeInfo> selectVolumes(const Query& query)
{
    switch (query.hint1.code()) {
    case VARNVOL_FILTER_NONE:
        return readVarnVolumes(query.filer(), {});
    case VARNVOL_FILTER_NAME:
    case VARNVOL_FILTER_LOGICALDISK:
        return readVarnVolumes(query.filer(), {.uuid = keyIn(query.hint2)});
    case VARNVOL_FILTER_STORAGEVOLUME: {
        const std::string name = volumeOfStorageVolume(query.broker(), query.filer(), keyIn(query.hint2));
        return readVarnVolumes(query.filer(), {.name = name.c_str()});
    }
    default:
        throw Error("QUARN_VarnVolExtent: Invalid filter type");
    }
}

Records<VolumeInfo> findVolume(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readVarnVolumes(filer, {.uuid = lookup.key("DeviceID").c_str()});
}

constexpr Library<VolumeInfo> library{
    .className = className,
    .select = selectVolumes,
    .find = findVolume,
    .keys = [](PathBuilder& out, const VolumeInfo& volume) { out.scopedKeys("DeviceID", volume.uuid); },
    .properties = [](InstanceBuilder& out,
                     const VolumeInfo& volume) { describeVolume(out, className, volume, extentBlockSize); },
    .sameObject = sameVolume,
    .sameState = sameVolumeState,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
