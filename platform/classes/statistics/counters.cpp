#include "counters.h"

#include <unordered_map>

namespace quarn {
namespace {

Records<IOCounters> readIOCounters(const Filer& filer, PerfObjectEnum object, const char* name)
{
    return readRecords<IOCounters>(
        [&](VRKList list, QUARNStatus* status) { getIOCounters(status, &filer, object, name, list); });
}

} // namespace

Records<IOCounters> readSystemCounters(const Filer& filer, PerfObjectEnum object)
{
    return readIOCounters(filer, object, "system");
}

void describeTotals(InstanceBuilder& out, const IOCounters& counters)
{
    out.set("StatisticTime", sampleTime(counters.mSampleTime));
    out.set("TotalIOs", counters.mTotalOps);
    out.set("KBytesTransferred", kilobytes(counters.mBytesRead) + kilobytes(counters.mBytesWritten));
}

void describeTransfers(InstanceBuilder& out, const IOCounters& counters)
{
    describeTotals(out, counters);
    out.set("KBytesRead", kilobytes(counters.mBytesRead));
    out.set("KBytesWritten", kilobytes(counters.mBytesWritten));
}

Records<ExtentStats> readExtentStats(const ExtentKind& kind, const Filer& filer, const char* deviceId,
                                     bool withCounters)
{
    std::vector<ExtentStats> extents = kind.list(filer, deviceId);
    std::unordered_map<std::string, Owned<IOCounters>> byName;
    if (withCounters && !extents.empty()) {
        const char* name = deviceId ? extents.front().name.c_str() : nullptr;
        for (Owned<IOCounters>& counters : readIOCounters(filer, kind.object, name).split())
            byName.try_emplace(counters->mName, std::move(counters));
    }

    Records<ExtentStats> records;
    for (ExtentStats& extent : extents) {
        extent.counters = std::move(byName[extent.name]);
        records.add(std::move(extent));
    }
    return records;
}

Records<ExtentStats> findExtentStats(const ExtentKind& kind, Lookup& lookup)
{
    const StatsId id = useStatsId(lookup);
    if (id.typeName != kind.typeName)
        return {};
    return readExtentStats(kind, lookup.filer(), id.deviceId.c_str(), lookup.wantsDetails());
}

void describeExtentStats(InstanceBuilder& out, const ExtentStats& stats)
{
    static constexpr EmptyCMPIProperty totals[] = {
        {CMPI_dateTime, "StatisticTime"}, {CMPI_uint64, "TotalIOs"}, {CMPI_uint64, "KBytesTransferred"}, {}};

    out.set("ElementName", stats.name);
    out.set("ElementType", StatisticsElementType::Extent);
    if (stats.counters)
        describeTotals(out, *stats.counters);
    else
        out.setEmpties(totals);
}

} // namespace quarn
