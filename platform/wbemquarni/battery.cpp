/*
 * Asks a filer for the batteries listed under a name and turns each row into a BatteryInfo record.
 */
#include "wbemquarni/battery.h"

#include "exchange.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(BatteryInfo, freeBatteryInfo, freeBatteryInfos)

void getBatteryInfo(const Filer* filer, const char* name, VRKList batteries, QUARNStatus* status)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, {"battery-list-info", "batteries"}, {{"name", name}})) {
            auto battery = newRecord<BatteryInfo>();
            battery->mName = battery->keep(row.text("name"));
            battery->mState = battery->keep(row.text("state"));
            battery->mChargePercent = static_cast<uint16_t>(row.number("charge-percent"));
            // Appended row by row, so a failure midway leaves the batteries read before it in the
            // list.
            append(batteries, std::move(battery));
        }
    });
}
