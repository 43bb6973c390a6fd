// QUARN_DiskExtentStats: the performance counters of each disk. Hint 1 is a disk extent's DeviceID.
#include "support/block.h"
#include "support/statistics.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_DiskExtentStats";

/// Either every counter was read, or none has a value.
struct DiskExtentStats {
    std::string mDeviceID;
    std::optional<DateTime> mTimestamp;
    std::optional<uint64_t> mTotalIOs;
    std::optional<uint64_t> mKBytesTransferred;
    std::optional<uint64_t> mReadIOs;
    std::optional<uint64_t> mKBytesRead;
    std::optional<uint64_t> mWriteIOs;
    std::optional<uint64_t> mKBytesWritten;
};

std::string getDiskUID(const Filer& filer, const std::string& name)
{
    const Records<DiskInfo> disks = readDisks(filer, {.name = name.c_str()});
    if (disks.empty())
        throw Error("The disk is no longer listed");
    return disks.front().mDiskUID;
}

DiskExtentStats readDiskExtentStats(const Filer& filer, const std::string& name)
{
    const kuri::Connection connection(filer, "QUARN_DiskExtentStatsFailed to create server connection");
    const std::string uid = getDiskUID(filer, name);
    const auto sum = [&](std::initializer_list<const char*> counters, uint64_t* seconds = nullptr) {
        uint64_t total = 0;
        for (const char* counter : counters)
            total += readCounter([&](uint64_t* value, char* reason, size_t size) {
                return perfGetObjectInstanceDisk(connection.get(), counter, uid.c_str(), value, seconds,
                                                 reason, size);
            });
        return total;
    };

    DiskExtentStats stats{name};
    stats.mTotalIOs = sum({"total_transfers"});
    stats.mReadIOs = sum({"user-reads", "cp_reads", "guaranteed_reads"});
    stats.mWriteIOs = sum({"user_writes", "guaranteed_writes"});
    stats.mKBytesRead = sum({"user_read_blocks", "cp_read_blocks", "guaranteed_read_blocks"});
    uint64_t seconds = 0;
    stats.mKBytesWritten = sum({"user_write_blocks"});
    *stats.mKBytesWritten += sum({"guaranteed_write_blocks"}, &seconds);
    stats.mKBytesTransferred = *stats.mKBytesRead + *stats.mKBytesWritten;
    stats.mTimestamp = sampleTime(seconds);
    return stats;
}

/// A broken disk has no counters, and must not hide those of the others.
DiskExtentStats createDiskExtentStats(const Scope& scope, const std::string& name, bool withCounters)
{
    DiskExtentStats stats{name};
    if (!withCounters)
        return stats;
    const CMPIStatus status =
        statusOf(scope.broker(), [&] { stats = readDiskExtentStats(scope.filer(), name); });
    if (status.rc != CMPI_RC_OK)
        logFailure(scope.broker(), className, "Unable to read the counters of disk " + name + ": ", status);
    return stats;
}

Records<DiskExtentStats> ofDisk(const Scope& scope, const std::string& name, bool withCounters)
{
    if (readDisks(scope.filer(), {.name = name.c_str()}).empty())
        return {};
    return createDiskExtentStats(scope, name, withCounters);
}

Records<DiskExtentStats> selectStats(const Query& query)
{
    if (const char* name = query.hint1.text())
        return ofDisk(query, name, query.wantsDetails());
    Records<DiskExtentStats> records;
    for (const std::string& name : listDeviceIds(query, "QUARN_DiskExtent", "libdiskextentcore.so"))
        records.add(createDiskExtentStats(query, name, query.wantsDetails()));
    return records;
}

Records<DiskExtentStats> _exists(Lookup& lookup)
{
    const StatsId id = useStatsId(lookup, "QUARN_DiskExtentStats Insufficient memory");
    return ofDisk(lookup, id.deviceId, lookup.wantsDetails());
}

void getSingleInstance(InstanceBuilder& out, const DiskExtentStats& stats)
{
    out.set("ElementName", className);
    out.set("ElementType", StatisticsElementType::DiskDrive);
    trySetStatisticTime(out, className, stats.mTimestamp);
    out.set("TotalIOs", stats.mTotalIOs);
    out.set("KBytesTransferred", stats.mKBytesTransferred);
    out.set("ReadIOs", stats.mReadIOs);
    out.set("KBytesRead", stats.mKBytesRead);
    out.set("WriteIOs", stats.mWriteIOs);
    out.set("KBytesWritten", stats.mKBytesWritten);
}

constexpr Library<DiskExtentStats> library{
    .className = className,
    .select = selectStats,
    .find = _exists,
    .keys = [](PathBuilder& out,
               const DiskExtentStats& stats) { setStatsId(out, stats.mDeviceID, "DiskExtent"); },
    .properties = getSingleInstance,
    .notFound = "Instance not found.",
    .outOfMemory = "QUARN_DiskExtentStatsInsufficient memory",
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
