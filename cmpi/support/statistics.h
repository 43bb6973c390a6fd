// What the classes of block statistics have in common.
#pragma once

#include "support/kuri.h"
#include "support/library.h"
#include "wbemquarni/performance.h"

namespace quarn {

constexpr uint64_t kilobytes(uint64_t bytes)
{
    return bytes >> 10;
}

struct StatsId {
    std::string host;
    unsigned port;
    std::string deviceId;
    std::string typeName;
};
StatsId splitStatsId(const CMPIBroker* broker, std::string instanceId);

/// Makes the storage system in the InstanceID the lookup's. `withoutKey` is the message for a path without
/// one.
StatsId useStatsId(Lookup& lookup, const char* withoutKey = nullptr);
/// The InstanceID key.
void setStatsId(PathBuilder& out, const std::string& deviceId, const char* typeName);

/// The DeviceIDs of the objects that another library lists. An object without one is left out.
std::vector<std::string> listDeviceIds(const Scope& scope, const char* className, const char* library);

/// Calls a perfGetObjectInstance getter, and throws its failure. `get` takes the value's address, the buffer
/// for the reason and its size.
template <class Get>
uint64_t readCounter(Get get)
{
    uint64_t value = 0;
    char reason[256] = "";
    if (!get(&value, reason, sizeof reason))
        throw Error(reason);
    return value;
}

/// An SNMP counter below the private enterprise arc. `name` is for the message when it cannot be read.
uint64_t readEnterpriseCounter(const kuri::Connection& connection, const std::string& oid,
                               const char* className, const std::string& name);

DateTime sampleTime(uint64_t seconds);
/// A time that the server refuses is logged, and leaves the property unset.
void trySetStatisticTime(InstanceBuilder& out, const char* className, std::optional<DateTime> time);

} // namespace quarn
