/*
 * Splits and composes the InstanceID of block statistics, and reads the counters and times that go
 * with it. useStatsId takes the key from a lookup, splits it through splitStatsId and points the
 * lookup at the host and port found there, while setStatsId encodes the key for a path being
 * built. A counter that cannot be read throws, but a refused StatisticTime is only logged.
 */
#include "support/statistics.h"

#include "cmpikit/statistics.h"
#include "wbemquarni/snmp.h"

namespace quarn {

// Taken by value, since decodeStatsID gets a writable pointer to the text. The result copies the
// parts into its own strings while that text still exists.
StatsId splitStatsId(const CMPIBroker* broker, std::string instanceId)
{
    const char* host = nullptr;
    unsigned port = 0;
    const char* deviceId = nullptr;
    const char* typeName = nullptr;
    checked([&](CMPIStatus* status) {
        decodeStatsID(broker, status, instanceId.data(), &host, &port, &deviceId, &typeName);
    });
    return {host, port, deviceId, typeName};
}

StatsId useStatsId(Lookup& lookup, const char* withoutKey)
{
    // Tested before lookup.key asks for the same key, so that the caller's message is the one
    // reported.
    if (withoutKey && !keyOf(lookup.path(), "InstanceID").text())
        throw Error(withoutKey);
    StatsId id = splitStatsId(lookup.broker(), lookup.key("InstanceID"));
    lookup.useSystem(id.host, id.port);
    return id;
}

void setStatsId(PathBuilder& out, const std::string& deviceId, const char* typeName)
{
    const Text id = checked([&](CMPIStatus* status) {
        return Text(encodeStatsID(out.broker(), status, &out.filer(), deviceId.c_str(), typeName));
    });
    out.key("InstanceID", id.string());
}

std::vector<std::string> listDeviceIds(const Scope& scope, const char* className, const char* library)
{
    const CMPIArray* paths = checked([&](CMPIStatus* status) {
        return getBaseImplInstNames(scope.broker(), scope.call().context, status, scope.path(),
                                    &scope.filer(), className, library);
    });
    std::vector<std::string> deviceIds;
    for (Path path : pathsIn(paths))
        if (const char* deviceId = keyOf(path, "DeviceID").text())
            deviceIds.emplace_back(deviceId);
    return deviceIds;
}

uint64_t readEnterpriseCounter(const kuri::Connection& connection, const std::string& oid,
                               const char* className, const std::string& name)
{
    uint64_t value = 0;
    // The arc and oid are joined with no separator, so the dot between them has to come from one
    // of the two.
    if (!getUINT64ByOID(connection.get(), ("." QUARN_ENTERPRISE_ARC + oid).c_str(), &value))
        throw Error(std::string(className) + " Could not get '" + name + "' value.");
    return value;
}

DateTime sampleTime(uint64_t seconds)
{
    // CMPI counts binary times in microseconds: 5 seconds become 5000000.
    return {seconds * 1000000, false};
}

void trySetStatisticTime(InstanceBuilder& out, const char* className, std::optional<DateTime> time)
{
    if (statusOf(out.broker(), [&] { out.set("StatisticTime", time); }).rc != CMPI_RC_OK)
        logError(out.broker(), className, "StatisticTime Unable to get current time!");
}

} // namespace quarn
