// QUARN_PlexExtent: one for each plex.
#include "filters/block.h"
#include "support/extents.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_PlexExtent";

Records<PlexInfo> selectPlexes(const Query& query)
{
    switch (query.hint1.code()) {
    case DEVICENAME_NONE:
        return readPlexes(query.filer(), {});
    case DEVICENAME_RAID:
        return readPlexes(query.filer(), {.raidGroup = keyIn(query.hint2)});
    case DEVICENAME_PLEX:
        return readPlexes(query.filer(), {.name = keyIn(query.hint2)});
    case DEVICENAME_AGGREGATE:
        return readPlexes(query.filer(), {.aggregateUUID = keyIn(query.hint2)});
    default:
        throw Error("QUARN_PlexExtent: Invalid filter type");
    }
}

Records<PlexInfo> findPlex(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readPlexes(filer, {.name = lookup.key("DeviceID").c_str()});
}

void properties(InstanceBuilder& out, const PlexInfo& plex)
{
    out.set("ElementName", plex.mName);
    describeComposite(out, className,
                      {
                          .name = plex.mName,
                          .extentStatus = {plex.mExtentStatus},
                          .healthState = plex.mHealthState,
                          .packageRedundancy = plex.mPackageRedundancy,
                          .noSinglePointOfFailure = plex.mPackageRedundancy != 0,
                          .isConcatenated = plex.mNumRaidsInPlex > 1,
                          .stripeLength = 1,
                          .numberOfBlocks = plex.mNumberOfBlocks,
                          .consumableBlocks = plex.mNumberOfBlocks,
                      });
}

constexpr Library<PlexInfo> library{
    .className = className,
    .select = selectPlexes,
    .find = findPlex,
    .keys = [](PathBuilder& out, const PlexInfo& plex) { out.scopedKeys("DeviceID", plex.mName); },
    .properties = properties,
    .sameObject = sameName,
    .sameState = sameHealth,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
