// QUARN_RedundancySet: whether a partner can take over from a storage system's node. There is one on each.
#include "support/library.h"
#include "wbemquarni/failover.h"

using namespace quarn;

namespace {

Records<CFStatus> selectSet(const Query& query)
{
    return checked([&](QUARNStatus* status) { return Owned(getCFStatus(status, &query.filer())); });
}

void properties(InstanceBuilder& out, const CFStatus& failover)
{
    out.set("ElementName", "Failover");
    out.set("RedundancyStatus", failover.mStatus ? RedundancyStatus::FullyRedundant : RedundancyStatus::Lost);
    out.setArray("TypeOfSet", {TypeOfSet::NPlusOne});
    out.set<uint32_t>("MinNumberNeeded", 1);
}

constexpr Library<CFStatus> library{
    .className = "QUARN_RedundancySet",
    .select = selectSet,
    .keys = [](PathBuilder& out, const CFStatus&) { out.instanceId("RedundancySet"); },
    .properties = properties,
    .sameObject = [](const CFStatus&, const CFStatus&) { return true; },
    .sameState = [](const CFStatus& a, const CFStatus& b) { return a.mStatus == b.mStatus; },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
