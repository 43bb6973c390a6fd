// Block statistics whose counters the storage system gives all at once.
#pragma once

#include "support/statistics.h"

namespace quarn {

/// The counters of a storage system's front end or back end.
Records<IOCounters> readSystemCounters(const Filer& filer, PerfObjectEnum object);

void describeTotals(InstanceBuilder& out, const IOCounters& counters);
/// The totals, and the data in each direction.
void describeTransfers(InstanceBuilder& out, const IOCounters& counters);

struct ExtentStats {
    std::string deviceId;
    std::string name;           ///< As the counters know the extent.
    Owned<IOCounters> counters; ///< None for an extent that is offline.
};

/// How one class of extent is listed and counted.
struct ExtentKind {
    const char* typeName;
    PerfObjectEnum object;
    /// All of them when `deviceId` is null. Their counters are left out.
    std::vector<ExtentStats> (*list)(const Filer&, const char* deviceId);
};

Records<ExtentStats> readExtentStats(const ExtentKind& kind, const Filer& filer, const char* deviceId,
                                     bool withCounters);
Records<ExtentStats> findExtentStats(const ExtentKind& kind, Lookup& lookup);
void describeExtentStats(InstanceBuilder& out, const ExtentStats& stats);

/// Hint 1 is the extent's DeviceID.
template <const ExtentKind& kind>
constexpr Library<ExtentStats> extentStatsLibrary(const char* className)
{
    return {
        .className = className,
        .select =
            [](const Query& query) {
                return readExtentStats(kind, query.filer(), query.hint1.text(), query.wantsDetails());
            },
        .find = [](Lookup& lookup) { return findExtentStats(kind, lookup); },
        .keys = [](PathBuilder& out,
                   const ExtentStats& stats) { setStatsId(out, stats.deviceId, kind.typeName); },
        .properties = describeExtentStats,
    };
}

} // namespace quarn
