// QUARN_StorageVolumeStats: the performance counters of each LUN. Hint 1 is a LUN path.
#include "support/block.h"
#include "support/statistics.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_StorageVolumeStats";
constexpr const char* outOfMemory = "QUARN_StorageVolumeStats Insufficient memory";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint64, "IOTimeCounter"},
    {CMPI_uint64, "MaintOp"},
    {CMPI_uint64, "MaintTimeCounter"},
    {CMPI_uint64, "ReadHitIOTimeCounter"},
    {CMPI_uint64, "ReadIOTimeCounter"},
    {CMPI_uint64, "WriteHitIOTimeCounter"},
    {CMPI_uint64, "WriteIOTimeCounter"},
    {CMPI_dateTime, "StartStatisticTime"},
    {CMPI_string, "Caption"},
    {CMPI_string, "Description"},
    {},
};

struct StorageVolumeStats {
    std::string mLUNPath;
    std::string mLUNSerial;
    uint64_t mKBytesRead = 0;
    uint64_t mKBytesWritten = 0;
    uint64_t mReadHitIOs = 0; ///< The storage system does not count them.
    uint64_t mReadIOs = 0;
    uint64_t mTotalIOs = 0;
    uint64_t mWriteHitIOs = 0;
    uint64_t mWriteIOs = 0;
    uint64_t mIdleTimeCounter = 0;
};

void setOtherMembers(const Filer& filer, StorageVolumeStats& stats)
{
    const kuri::Connection connection(filer, "QUARN_StorageVolumeStats Could not create server connection");
    unsigned major = 0;
    unsigned minor = 0;
    unsigned micro = 0;
    getSystemVersion(&filer, StorageStatus().get(), &major, &minor, &micro); // The counters may do without.

    const auto counter = [&](const char* name) {
        return readCounter([&](uint64_t* value, char* reason, size_t size) {
            return perfGetObjectInstanceLUN(connection.get(), stats.mLUNPath.c_str(),
                                            stats.mLUNSerial.c_str(), name, value, nullptr, reason, size,
                                            major, minor);
        });
    };
    stats.mKBytesRead = kilobytes(counter("read_data"));
    stats.mKBytesWritten = kilobytes(counter("write_data"));
    stats.mReadIOs = counter("read_ops");
    stats.mTotalIOs = counter("total_ops");
    stats.mWriteHitIOs = counter("write_ops");
    stats.mWriteIOs = counter("write_ops");
    stats.mIdleTimeCounter = readEnterpriseCounter(connection, ".1.2.1.4.0", className, "cpuIdleTime");
}

Records<StorageVolumeStats> getStorageVolumeStatsObjectList(const Filer& filer, const char* lunPath,
                                                            bool withCounters)
{
    Records<StorageVolumeStats> records;
    for (const LunInfo& lun : readLuns(filer, {.path = lunPath})) {
        StorageVolumeStats stats{lun.mPath, lun.mSerialNumber};
        if (withCounters)
            setOtherMembers(filer, stats);
        records.add(std::move(stats));
    }
    return records;
}

Records<StorageVolumeStats> _exists(Lookup& lookup)
{
    const StatsId id = useStatsId(lookup, outOfMemory);
    return getStorageVolumeStatsObjectList(lookup.filer(), id.deviceId.c_str(), lookup.wantsDetails());
}

void getSingleInstance(InstanceBuilder& out, const StorageVolumeStats& stats)
{
    out.set("ElementType", StatisticsElementType::Volume);
    out.set("ElementName", stats.mLUNPath);
    out.set("StatisticTime", DateTime::now());
    out.set("KBytesRead", stats.mKBytesRead);
    out.set("IdleTimeCounter", stats.mIdleTimeCounter);
    out.set("KBytesWritten", stats.mKBytesWritten);
    out.set("ReadHitIOs", stats.mReadHitIOs);
    out.set("ReadIOs", stats.mReadIOs);
    out.set("TotalIOs", stats.mTotalIOs);
    out.set("WriteHitIOs", stats.mWriteHitIOs);
    out.set("WriteIOs", stats.mWriteIOs);
    out.set("KBytesTransferred", stats.mKBytesRead + stats.mKBytesWritten);
}

constexpr Library<StorageVolumeStats> library{
    .className = className,
    .select =
        [](const Query& query) {
            return getStorageVolumeStatsObjectList(query.filer(), query.hint1.text(), query.wantsDetails());
        },
    .find = _exists,
    .keys = [](PathBuilder& out,
               const StorageVolumeStats& stats) { setStatsId(out, stats.mLUNPath, "StorageVolume"); },
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "QUARN_StorageVolumeStats No such instance",
    .outOfMemory = outOfMemory,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
