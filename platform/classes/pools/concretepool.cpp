// QUARN_ConcretePool: one for each aggregate, traditional volumes included.
#include "aggregates.h"
#include "filters/block.h"
#include "support/methods.h"

using namespace quarn;

namespace {

// Presents aggregates as storage pools that are keyed by the aggregate's UUID. selectPools turns
// two hints into one query: the first picks the kind of filter, and the second carries a UUID
// whose meaning depends on that kind. Direct lookups go through the shared findAggregate, and
// properties fills in the instance from the record found.
constexpr const char* className = "QUARN_ConcretePool";

// Takes two reads: the volume with this UUID gives the name of its aggregate, and the aggregate is
// then read by that name. An unknown volume gives no pool, and the test for it keeps front() off
// an empty list.
Records<AggregateInfo> poolOfVolume(const Query& query, const char* uuid)
{
    const Records<VolumeInfo> volumes = readVolumes(query.filer(), {.uuid = uuid});
    if (volumes.empty())
        return {};
    return readAggregates(query.filer(),
                          {.name = volumes.front().aggregate, .details = query.wantsDetails()});
}

Records<AggregateInfo> selectPools(const Query& query)
{
    const bool details = query.wantsDetails();
    if (query.hint1.code() == CONCRETEPOOL_FILTER_NONE)
        return readAggregates(query.filer(), {.details = details});

    // Read only after the unfiltered case, which needs no UUID. For every other code a missing
    // UUID means an empty result, and the switch is not reached.
    const char* uuid = query.hint2.text();
    if (!uuid)
        return {};
    switch (query.hint1.code()) {
    case CONCRETEPOOL_FILTER_NAME:
        return readAggregates(query.filer(), {.uuid = uuid, .details = details});
    // Looks up the same UUID as the case above, but an aggregate of any other type gives an empty
    // result.
    case CONCRETEPOOL_FILTER_CONCRETEEXTENT: // Only a traditional volume's extent is a pool's component.
        return readAggregates(query.filer(), {.uuid = uuid, .type = AGGREGATE_TYPE_TRAD, .details = details});
    // Here the UUID belongs to a volume, not to an aggregate.
    case CONCRETEPOOL_FILTER_LOGICALDISK:
        return poolOfVolume(query, uuid);
    default:
        throw Error("QUARN_ConcretePool: Invalid filter type");
    }
}

void properties(InstanceBuilder& out, const AggregateInfo& aggregate)
{
    out.set("ElementName", aggregate.mName);
    out.set("PoolID", aggregate.mUUID);
    out.set("Primordial", false);
    out.set("TotalManagedSpace", aggregate.mSizeTotal);
    out.set("RemainingManagedSpace", aggregate.mSizeAvailable);
    out.set("Usage", PoolUsage::Unrestricted);
    out.set("HealthState", aggregate.mHealthState);
    // The callback holds references to out and aggregate, so it must run while both still exist.
    out.setLazily("OperationalStatus", [&] {
        return volumeOperationalStatus(out.broker(), aggregate.mState, aggregate.mRaidStatus, /*isRoot=*/0);
    });
    out.setCaptionAndDescription(className);
}

// Two records are the same pool when their UUIDs agree, so a renamed aggregate remains the same
// object.
constexpr Library<AggregateInfo> library{
    .className = className,
    .select = selectPools,
    .find = findAggregate,
    .keys = aggregateKeys,
    .properties = properties,
    .sameObject = [](const AggregateInfo& a,
                     const AggregateInfo& b) { return equalsIgnoringCase(a.mUUID, b.mUUID); },
};

constexpr Method methodTable[] = {{"GetAvailableExtents"}, {"GetSupportedSizeRange"}, {"GetSupportedSizes"}};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
QUARN_METHOD_EXPORT(library, methods)
