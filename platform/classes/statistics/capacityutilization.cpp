// QUARN_CapacityUtilization: how full each node, pool and Varn volume is. QUARN_CapacityUtilizationDrilldown:
// the same for a storage system, pool by pool. existsImpl answers the CapacityUtilizationType.
#include "support/block.h"
#include "support/capacity_association.h"
#include "support/statistics.h"

#include <algorithm>

using namespace quarn;

namespace {

/// Stands for the UUID of a node or storage system, which the rest of the InstanceID names already.
constexpr const char* wholeSystem = "all";

struct Kind {
    CapacityUtilizationType type;
    const char* typeName;
    const char* className;
};

constexpr Kind kinds[] = {
    {CAPACITY_UTILIZATION_TYPE_CLUSTER, "NodeCapacity", capacityClass},
    {CAPACITY_UTILIZATION_TYPE_STORAGESYSTEM, "SystemCapacity", capacityDrilldownClass},
    {CAPACITY_UTILIZATION_TYPE_CONCRETEPOOL, "PoolCapacity", capacityClass},
    {CAPACITY_UTILIZATION_TYPE_VARNVOLEXTENT, "VarnVolCapacity", capacityClass},
};

struct Capacity {
    const Kind* kind;
    std::string uuid;
    std::string name;
    uint64_t total = 0;
    uint64_t available = 0;
    std::vector<std::string> poolNames;
    std::vector<uint64_t> poolTotals;
    std::vector<uint64_t> poolsUsed;
};

uint64_t usedOf(uint64_t total, uint64_t available)
{
    return total - std::min(available, total);
}

Capacity sumOfPools(const Kind& kind, const Filer& filer)
{
    Capacity sum{&kind, wholeSystem, readSystemInfo(filer)->mSysName};
    for (const AggregateInfo& pool : readAggregates(filer, {.details = true})) {
        sum.total += pool.mSizeTotal;
        sum.available += pool.mSizeAvailable;
        sum.poolNames.emplace_back(pool.mName);
        sum.poolTotals.push_back(pool.mSizeTotal);
        sum.poolsUsed.push_back(usedOf(pool.mSizeTotal, pool.mSizeAvailable));
    }
    return sum;
}

/// All of the kind when `uuid` is null.
Records<Capacity> readCapacities(const Kind& kind, const Filer& filer, const char* uuid)
{
    Records<Capacity> records;
    if (kind.type == CAPACITY_UTILIZATION_TYPE_CONCRETEPOOL) {
        for (const AggregateInfo& pool : readAggregates(filer, {.uuid = uuid, .details = true}))
            records.add(Capacity{&kind, pool.mUUID, pool.mName, pool.mSizeTotal, pool.mSizeAvailable});
    } else if (kind.type == CAPACITY_UTILIZATION_TYPE_VARNVOLEXTENT) {
        for (const VolumeInfo& volume :
             readVolumes(filer, {.uuid = uuid, .type = VOLUME_TYPE_VARN, .details = true}))
            records.add(Capacity{&kind, volume.uuid, volume.name, volume.sizetotal, volume.sizeavailable});
    } else if (!uuid || std::string_view(uuid) == wholeSystem) {
        records.add(sumOfPools(kind, filer));
    }
    return records;
}

std::string uuidIn(const CapacityUtilizationFilter& filter)
{
    const std::string key = filter.mKeyValue ? filter.mKeyValue : "";
    if (filter.mType == CAPACITY_UTILIZATION_TYPE_CONCRETEPOOL)
        return splitInstanceId(key).name;
    return filter.mType == CAPACITY_UTILIZATION_TYPE_VARNVOLEXTENT ? key : wholeSystem;
}

bool isDrilldown(const char* className)
{
    return equalsIgnoringCase(className, capacityDrilldownClass);
}

Records<Capacity> selectCapacities(const Query& query)
{
    const auto* filter = query.hint1.record<CapacityUtilizationFilter>();
    const bool drilldown = filter ? filter->mDrilldown != 0 : isDrilldown(classOf(query.path()));
    Records<Capacity> records;
    for (const Kind& kind : kinds)
        if (isDrilldown(kind.className) == drilldown && (!filter || filter->mType == kind.type))
            records.add(readCapacities(kind, query.filer(), filter ? uuidIn(*filter).c_str() : nullptr));
    return records;
}

Records<Capacity> findCapacity(Lookup& lookup)
{
    const StatsId id = useStatsId(lookup);
    for (const Kind& kind : kinds)
        if (id.typeName == kind.typeName && equalsIgnoringCase(classOf(lookup.path()), kind.className))
            return readCapacities(kind, lookup.filer(), id.deviceId.c_str());
    return {};
}

void keys(PathBuilder& out, const Capacity& capacity)
{
    out.setClass(capacity.kind->className);
    setStatsId(out, capacity.uuid, capacity.kind->typeName);
}

void properties(InstanceBuilder& out, const Capacity& capacity)
{
    out.set("ElementName", capacity.name);
    out.set("ElementType", static_cast<uint16_t>(capacity.kind->type));
    out.set("StatisticTime", DateTime::now());
    out.set("TotalCapacity", capacity.total);
    out.set("UsedCapacity", usedOf(capacity.total, capacity.available));
    out.set("AvailableCapacity", capacity.available);
    if (isDrilldown(capacity.kind->className)) {
        out.set("PoolNames", capacity.poolNames);
        out.set("PoolTotalCapacities", capacity.poolTotals);
        out.set("PoolUsedCapacities", capacity.poolsUsed);
    }
}

constexpr Library<Capacity> library{
    .className = capacityClass,
    .select = selectCapacities,
    .find = findCapacity,
    .keys = keys,
    .properties = properties,
    .kind = [](const Capacity& capacity) -> int { return capacity.kind->type; },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
