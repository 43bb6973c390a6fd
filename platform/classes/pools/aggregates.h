// A concrete pool and its capabilities both stand for an aggregate, whose UUID is the name in their
// InstanceID.
#pragma once

#include "support/block.h"
#include "support/library.h"

inline quarn::Records<AggregateInfo> findAggregate(quarn::Lookup& lookup)
{
    const std::string uuid = lookup.useInstanceId();
    return quarn::readAggregates(lookup.filer(), {.uuid = uuid.c_str(), .details = lookup.wantsDetails()});
}

inline void aggregateKeys(quarn::PathBuilder& out, const AggregateInfo& aggregate)
{
    out.instanceId(aggregate.mUUID);
}
