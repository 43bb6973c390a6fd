// QUARN_ConcretePoolStorageCapabilities: what lies in an aggregate has exactly the aggregate's redundancy.
#include "aggregates.h"
#include "support/pools.h"

using namespace quarn;

namespace {

/// Hint 1 is the UUID of one pool, or none for all.
Records<AggregateInfo> selectPools(const Query& query)
{
    return readAggregates(query.filer(), {.uuid = query.hint1.text(), .details = query.wantsDetails()});
}

void properties(InstanceBuilder& out, const AggregateInfo& aggregate)
{
    out.set("ElementName", aggregate.mName);
    describePoolCapabilities(out, {aggregate.mDataRedundancy, aggregate.mDataRedundancy},
                             {aggregate.mPackageRedundancy, aggregate.mPackageRedundancy});
}

constexpr Library<AggregateInfo> library{
    .className = "QUARN_ConcretePoolStorageCapabilities",
    .select = selectPools,
    .find = findAggregate,
    .keys = aggregateKeys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
