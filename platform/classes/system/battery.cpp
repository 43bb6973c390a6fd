// QUARN_Battery: the batteries that protect a storage system's write cache.
#include "wbemquarni/battery.h"
#include "support/library.h"

using namespace quarn;

namespace {

struct Condition {
    BatteryStatus battery;
    OperationalStatus operation;
    HealthState health;
};

Condition conditionOf(std::string_view state)
{
    if (state == "ok")
        return {BatteryStatus::FullyCharged, OperationalStatus::Ok, HealthState::Ok};
    if (state == "charging")
        return {BatteryStatus::Charging, OperationalStatus::Ok, HealthState::Ok};
    if (state == "low")
        return {BatteryStatus::Low, OperationalStatus::Degraded, HealthState::Degraded};
    if (state == "failed")
        return {BatteryStatus::Critical, OperationalStatus::Error, HealthState::CriticalFailure};
    return {BatteryStatus::Unknown, OperationalStatus::Unknown, HealthState::Unknown};
}

Records<BatteryInfo> readBatteries(const Filer& filer, const char* name)
{
    return readRecords<BatteryInfo>(
        [&](VRKList batteries, QUARNStatus* status) { getBatteryInfo(&filer, name, batteries, status); });
}

Records<BatteryInfo> findBattery(Lookup& lookup)
{
    return readBatteries(lookup.useSystemName(), lookup.key("DeviceID").c_str());
}

void properties(InstanceBuilder& out, const BatteryInfo& battery)
{
    const Condition condition = conditionOf(battery.mState);
    out.set("ElementName", battery.mName);
    out.set("BatteryStatus", condition.battery);
    out.setArray("OperationalStatus", {condition.operation});
    out.set("HealthState", condition.health);
    out.set("EstimatedChargeRemaining", battery.mChargePercent);
    out.setNotSwitchable();
}

constexpr Library<BatteryInfo> library{
    .className = "QUARN_Battery",
    .select = [](const Query& query) { return readBatteries(query.filer(), nullptr); },
    .find = findBattery,
    .keys = [](PathBuilder& out, const BatteryInfo& battery) { out.scopedKeys("DeviceID", battery.mName); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
