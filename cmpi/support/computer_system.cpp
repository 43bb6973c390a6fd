/*
 * Reads the storage system's record through the library and writes the properties that both
 * computer system classes share. The query's wish for details is passed on to the read, and two
 * further lookups run just when the request wants their properties.
 */
#include "support/computer_system.h"

namespace quarn {

Records<QUARNStorageSystem> readComputerSystem(const Filer& filer, const CMPIBroker* broker, bool details)
{
    return checked([&](CMPIStatus* status) {
        return Owned(getQUARNStorageSystem(broker, status, &filer, !details, 1));
    });
}

Records<QUARNStorageSystem> selectComputerSystem(const Query& query)
{
    return readComputerSystem(query.filer(), query.broker(), query.wantsDetails());
}

void describeComputerSystem(InstanceBuilder& out, const QUARNStorageSystem& system)
{
    out.set("ElementName", system.mSysInfo->mSysName);
    out.setArray("OperationalStatus", {system.mOpStatus});
    out.set("HealthState", system.mHealthState);
    out.setNotSwitchable();
    // One call serves both properties, so wanting either is enough to make it.
    if (out.wants("OtherIdentifyingInfo") || out.wants("IdentifyingDescriptions"))
        checked([&](CMPIStatus* status) {
            setOtherIdentifyingInfo(out.broker(), &out.filer(), out.instance(), status);
        });
    if (out.wants("Dedicated"))
        checked([&](CMPIStatus* status) { setDedicated(out.broker(), out.instance(), status); });
}

bool sameOperationalStatus(const QUARNStorageSystem& a, const QUARNStorageSystem& b)
{
    return a.mOpStatus == b.mOpStatus;
}

} // namespace quarn
