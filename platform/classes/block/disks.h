// What a disk's drive and its extent have in common. The DeviceID of both is the disk's name.
#pragma once

#include "support/extents.h"
#include "support/library.h"

namespace quarn {

inline Records<DiskInfo> findDisk(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readDisks(filer, {.name = lookup.key("DeviceID").c_str()});
}

inline void diskKeys(PathBuilder& out, const DiskInfo& disk)
{
    out.scopedKeys("DeviceID", disk.mName);
}

inline bool isBroken(const DiskInfo& disk)
{
    return equalsIgnoringCase(disk.mRaidState, "broken");
}

inline void describeDisk(InstanceBuilder& out, const char* className, const DiskInfo& disk)
{
    describeExtent(out, className, disk.mName);
    out.set("ElementName", disk.mName);
    out.setArray("StatusDescriptions", {disk.mRaidState});

    const auto condition = [&](OperationalStatus status, HealthState health) {
        out.setArray("OperationalStatus", {status});
        out.set("HealthState", health);
    };
    if (isBroken(disk))
        condition(OperationalStatus::Error, HealthState::CriticalFailure);
    else if (diskStateOf(disk) == DISK_STATE_OTHER)
        condition(OperationalStatus::Unknown, HealthState::Unknown);
    else
        condition(OperationalStatus::Ok, HealthState::Ok);
}

} // namespace quarn
