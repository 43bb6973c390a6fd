// QUARN_VarnVolExtentStats: the performance counters of each Varn volume that is online. Hint 1 is its UUID.
#include "support/block.h"
#include "support/statistics.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_VarnVolExtentStats";
constexpr const char* outOfMemory = "QUARN_VarnVolExtentStats Insufficient memory";

struct VarnVolExtentStats {
    std::string mInstanceIDRoot; ///< The volume's UUID.
    std::string mElementName;
    uint64_t mTotalIOs = 0;
    uint64_t mKBytesTransferred = 0;
};

std::string getElementName(const Filer& filer, const std::string& uuid)
{
    const Records<VolumeInfo> volumes = readVolumes(filer, {.uuid = uuid.c_str(), .type = VOLUME_TYPE_VARN});
    if (volumes.size() != 1)
        throw Error("getElementName: More then one volume returned!");
    return volumes.front().name;
}

void readCounters(const Filer& filer, VarnVolExtentStats& stats)
{
    const kuri::Connection connection(filer, "createVarnVolExtentStats: Unable to create server info.");
    const auto counter = [&](const char* name) {
        return readCounter([&](uint64_t* value, char* reason, size_t size) {
            return perfGetObjectInstanceVOL(connection.get(), name, stats.mElementName.c_str(), value,
                                            nullptr, reason, size);
        });
    };
    stats.mTotalIOs = counter("total_ops");
    const uint64_t read = counter("read_blocks");
    stats.mKBytesTransferred = kilobytes(read + counter("write_blocks"));
}

/// None for a volume that is not online.
Records<VarnVolExtentStats> createVarnVolExtentStats(const Filer& filer, const std::string& uuid,
                                                     bool withCounters)
{
    if (!checked(
            [&](QUARNStatus* status) { return isVolumeOnline(&filer, uuid.c_str(), /*isUUID=*/1, status); }))
        return {};
    VarnVolExtentStats stats{uuid, getElementName(filer, uuid)};
    if (withCounters)
        readCounters(filer, stats);
    return stats;
}

Records<VarnVolExtentStats> selectStats(const Query& query)
{
    if (const char* uuid = query.hint1.text())
        return createVarnVolExtentStats(query.filer(), uuid, query.wantsDetails());
    Records<VarnVolExtentStats> records;
    for (const std::string& uuid : listDeviceIds(query, "QUARN_VarnVolExtent", "libvarnvolextentcore.so"))
        records.add(createVarnVolExtentStats(query.filer(), uuid, query.wantsDetails()));
    return records;
}

Records<VarnVolExtentStats> _exists(Lookup& lookup)
{
    const StatsId id = useStatsId(lookup, outOfMemory);
    return createVarnVolExtentStats(lookup.filer(), id.deviceId, lookup.wantsDetails());
}

void getSingleInstance(InstanceBuilder& out, const VarnVolExtentStats& stats)
{
    trySetStatisticTime(out, className, DateTime::now());
    out.set("ElementName", className + (":" + stats.mElementName));
    out.set("TotalIOs", stats.mTotalIOs);
    out.set("KBytesTransferred", stats.mKBytesTransferred);
    out.set("ElementType", StatisticsElementType::Extent);
}

constexpr Library<VarnVolExtentStats> library{
    .className = className,
    .select = selectStats,
    .find = _exists,
    .keys = [](PathBuilder& out,
               const VarnVolExtentStats& stats) { setStatsId(out, stats.mInstanceIDRoot, "VarnVolExtent"); },
    .properties = getSingleInstance,
    .notFound = "Instance not found",
    .outOfMemory = outOfMemory,
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
