// QUARN_ConcreteExtent: one for each aggregate, and so for each traditional volume.
#include "filters/block.h"
#include "support/extents.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_ConcreteExtent";

Records<AggregateInfo> aggregateOfPlex(const Query& query)
{
    const Text uuid = checked([&](QUARNStatus* status) {
        return Text(getAggregateUUIDFromPlexName(status, &query.filer(), query.hint2.text()));
    });
    if (!uuid)
        return {};
    return readAggregates(query.filer(), {.uuid = uuid.get(), .details = query.wantsDetails()});
}

Records<AggregateInfo> aggregateOfVolume(const Query& query, const VolumeQuery& volume)
{
    const Records<VolumeInfo> found = readVolumes(query.filer(), volume);
    if (found.empty())
        return {};
    if (!found.front().aggregate)
        throw Error("QUARN_ConcreteExtent Volume aggregate name is NULL");
    return readAggregates(query.filer(), {.name = found.front().aggregate, .details = query.wantsDetails()});
}

Records<AggregateInfo> traditionalVolume(const Query& query, const std::string& name)
{
    return aggregateOfVolume(query, {.name = name.c_str(), .type = VOLUME_TYPE_TRAD});
}

Records<AggregateInfo> selectAggregates(const Query& query)
{
    const Filer& filer = query.filer();
    const char* text = keyIn(query.hint2);
    const bool details = query.wantsDetails();
    switch (query.hint1.code()) {
    case DEVICENAME_NONE:
        return readAggregates(filer, {.details = details});
    case DEVICENAME_PLEX:
        return aggregateOfPlex(query);
    case DEVICENAME_AGGREGATE:
        return readAggregates(filer, {.uuid = text, .details = details});
    case DEVICENAME_VARN_VOLUME:
        return aggregateOfVolume(query, {.uuid = text, .type = VOLUME_TYPE_VARN});
    case DEVICENAME_CONCRETEPOOL:
        return readAggregates(filer, {.uuid = text, .type = AGGREGATE_TYPE_TRAD, .details = details});
    case DEVICENAME_LOGICALDISK:
        return aggregateOfVolume(query, {.uuid = text, .type = VOLUME_TYPE_TRAD});
    case DEVICENAME_STORAGEVOLUME:
        return traditionalVolume(query, volumeOfStorageVolume(query.broker(), filer, text));
    case DEVICENAME_SNAPSHOT:
        return traditionalVolume(query, splitSnapshotId(query.broker(), text).volume);
    default:
        throw Error("QUARN_ConcreteExtent Invalid Device Type");
    }
}

Records<AggregateInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readAggregates(filer, {.uuid = lookup.key("DeviceID").c_str(), .details = lookup.wantsDetails()});
}

void getSingleInstance(InstanceBuilder& out, const AggregateInfo& aggregate)
{
    const bool concatenated = aggregate.mNumRaidsInPlex > 1;
    describeComposite(out, className,
                      {
                          .name = aggregate.mName,
                          .extentStatus = numbersIn(aggregate.mExtentStatus),
                          .healthState = aggregate.mHealthState,
                          .dataRedundancy = aggregate.mDataRedundancy,
                          .packageRedundancy = aggregate.mPackageRedundancy,
                          .noSinglePointOfFailure = true,
                          .isConcatenated = concatenated,
                          .stripeLength = concatenated ? 2u : 1u,
                          .numberOfBlocks = aggregate.mNumberOfBlocks,
                          .consumableBlocks = aggregate.mConsumableBlocks,
                      });
}

constexpr Library<AggregateInfo> library{
    .className = className,
    .select = selectAggregates,
    .find = _exists,
    .keys = [](PathBuilder& out,
               const AggregateInfo& aggregate) { out.scopedKeys("DeviceID", aggregate.mUUID); },
    .properties = getSingleInstance,
    .empties = compositeEmpties,
    .sameObject = sameName,
    .sameState = sameHealth,
    .notFound = "QUARN_ConcreteExtent instance not found",
    .outOfMemory = "QUARN_ConcreteExtent Insufficient memory",
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
