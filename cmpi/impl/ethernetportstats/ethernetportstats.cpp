// QUARN_EthernetPortStats: each Ethernet port's row of the 64-bit interface table. Hint 1 is a port's
// DeviceID.
#include "cmpikit/filters.h"
#include "support/statistics.h"
#include "wbemquarni/snmp.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_EthernetPortStats";
constexpr const char* outOfMemory = "QUARN_EthernetPortStats Insufficient memory";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint64, "IdleTimeCounter"},
    {CMPI_uint64, "IOTimeCounter"},
    {CMPI_uint64, "KBytesRead"},
    {CMPI_uint64, "KBytesWritten"},
    {CMPI_uint64, "ReadIOs"},
    {CMPI_uint64, "ReadHitIOs"},
    {CMPI_uint64, "WriteIOs"},
    {CMPI_uint64, "WriteHitIOs"},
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

struct EthernetPortStats {
    std::string mDeviceID;
    std::string mElementName = className;
    std::optional<uint64_t> mKBytesTransferred;
    std::optional<uint64_t> mTotalIOs;
};

/// The agent splits each counter into two columns of 32 bits, the high half first.
struct Counter {
    int highColumn;
    const char* name;
};

constexpr Counter inOctets{3, "InOctets"};
constexpr Counter outOctets{15, "OutOctets"};
constexpr Counter totalled[] = {
    {9, "InDiscards"},     {11, "InErrors"},
    {7, "InNUcastPkts"},   inOctets,
    {5, "InUcastPkts"},    {13, "InUnknownProtos"},
    {21, "OutDiscards"},   {23, "OutErrors"},
    {19, "OutNUcastPkts"}, outOctets,
    {17, "OutUcastPkts"},
};

std::string column(int number)
{
    return ".1.22.1.2.1." + std::to_string(number);
}

struct InterfaceRow {
    const kuri::Connection& connection;
    std::string index;

    uint64_t read(int number, const std::string& name) const
    {
        return readEnterpriseCounter(connection, column(number) + "." + index, className, name);
    }
    uint64_t high(const Counter& counter) const
    {
        return read(counter.highColumn, std::string("ifHigh") + counter.name) << 32;
    }
    uint64_t low(const Counter& counter) const
    {
        return read(counter.highColumn + 1, std::string("ifLow") + counter.name);
    }
};

uint64_t getKBytesTransferred(const InterfaceRow& row)
{
    uint64_t octets = 0;
    for (const Counter& counter : {inOctets, outOctets}) {
        octets += row.high(counter);
        octets += row.low(counter);
    }
    return kilobytes(octets);
}

uint64_t getTotalIOs(const InterfaceRow& row)
{
    uint64_t total = 0;
    for (const Counter& counter : totalled)
        total += row.high(counter);
    for (const Counter& counter : totalled)
        total += row.low(counter);
    return total;
}

/// Names that cannot be read fail no request: the port then has no row.
std::optional<InterfaceRow> findRow(const Scope& scope, const kuri::Connection& connection,
                                    const std::string& name)
{
    const std::string nameColumn = "." QUARN_ENTERPRISE_ARC + column(2);
    CMPIStatus outcome;
    const Records<SNMPObject> names = guarded(scope.broker(), &outcome, [&] {
        return readRecords<SNMPObject>([&](VRKList list, QUARNStatus* status) {
            getSNMPSubtree(status, connection.get(), nameColumn.c_str(), list);
        });
    });
    if (outcome.rc != CMPI_RC_OK)
        logFailure(scope.broker(), className, "Unable to find the counters of port " + name + ": ", outcome);
    for (const SNMPObject& cell : names)
        if (name == cell.mValue)
            return InterfaceRow{connection, cell.mIndex};
    return std::nullopt;
}

void setOtherMembers(const Scope& scope, EthernetPortStats& stats)
{
    const kuri::Connection connection(scope.filer(),
                                      "QUARN_EthernetPortStats Could not create server connection");
    if (const std::optional<InterfaceRow> row = findRow(scope, connection, stats.mDeviceID)) {
        stats.mKBytesTransferred = getKBytesTransferred(*row);
        stats.mTotalIOs = getTotalIOs(*row);
        stats.mElementName = stats.mDeviceID + ":StatisticalData";
    }
}

Records<EthernetPortStats> getEthernetPortStatsObjectList(const Scope& scope, const char* filter,
                                                          bool withCounters)
{
    Records<EthernetPortStats> records;
    for (const std::string& deviceId : listDeviceIds(scope, "QUARN_EthernetPort", "libethernetportcore.so")) {
        if (!passesStringFilter(filter, deviceId.c_str()))
            continue;
        EthernetPortStats stats{deviceId};
        if (withCounters)
            setOtherMembers(scope, stats);
        records.add(std::move(stats));
    }
    return records;
}

Records<EthernetPortStats> _exists(Lookup& lookup)
{
    const StatsId id = useStatsId(lookup, outOfMemory);
    return getEthernetPortStatsObjectList(lookup, id.deviceId.c_str(), lookup.wantsDetails());
}

void getSingleInstance(InstanceBuilder& out, const EthernetPortStats& stats)
{
    out.set("ElementType", StatisticsElementType::FrontEndPort);
    out.set("ElementName", stats.mElementName);
    out.set("StatisticTime", DateTime::now());
    out.set("TotalIOs", stats.mTotalIOs);
    out.set("KBytesTransferred", stats.mKBytesTransferred);
}

constexpr Library<EthernetPortStats> library{
    .className = className,
    .select =
        [](const Query& query) {
            return getEthernetPortStatsObjectList(query, query.hint1.text(), query.wantsDetails());
        },
    .find = _exists,
    .keys = [](PathBuilder& out,
               const EthernetPortStats& stats) { setStatsId(out, stats.mDeviceID, "EthernetPort"); },
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "QUARN_EthernetPortStats No such instance",
    .outOfMemory = outOfMemory,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
