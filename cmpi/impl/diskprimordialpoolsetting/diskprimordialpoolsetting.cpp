// QUARN_DiskPrimordialPoolSetting: the RAID layouts in which spare disks can be grouped.
#include "support/library.h"
#include "support/pools.h"

using namespace quarn;

namespace {

struct DiskPrimordialPoolSetting {
    const char* mName;
    const char* mRaidType;
    uint16_t mDataRedundancy;
    uint16_t mPackageRedundancy;
};

constexpr DiskPrimordialPoolSetting settings[] = {
    {"RAID_4:Unmirrored", "raid4", 1, 1},
    {"RAID_4:Mirrored", "raid4", 2, 1},
    {"RAID_QZ:Unmirrored", "raid_qz", 1, 2},
    {"RAID_QZ:Mirrored", "raid_qz", 2, 2},
};

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint8, "DeltaReservationGoal"},    {CMPI_uint8, "DeltaReservationMax"},
    {CMPI_uint8, "DeltaReservationMin"},     {CMPI_uint16, "ExtentStripeLength"},
    {CMPI_uint16, "ExtentStripeLengthMax"},  {CMPI_uint16, "ExtentStripeLengthMin"},
    {CMPI_uint64, "UserDataStripeDepth"},    {CMPI_uint64, "UserDataStripeDepthMax"},
    {CMPI_uint64, "UserDataStripeDepthMin"}, {},
};

/// Hint 1 is a RAID type, or none for all settings. Hint 2 says whether the mirrored one is meant.
Records<DiskPrimordialPoolSetting> getDiskPoolSettingByRaid(const Query& query)
{
    const char* raidType = query.hint1.text();
    const bool mirrored = query.hint2.code() != 0;
    Records<DiskPrimordialPoolSetting> found;
    for (const DiskPrimordialPoolSetting& setting : settings)
        if (!raidType ||
            (equalsIgnoringCase(setting.mRaidType, raidType) && (setting.mDataRedundancy > 1) == mirrored))
            found.add(setting);
    return found;
}

Records<DiskPrimordialPoolSetting> getDiskPoolSettingByName(Lookup& lookup)
{
    const std::string name = lookup.useInstanceId();
    for (const DiskPrimordialPoolSetting& setting : settings)
        if (equalsIgnoringCase(setting.mName, name))
            return setting;
    return {};
}

void getSinglePath(PathBuilder& out, const DiskPrimordialPoolSetting& setting)
{
    out.instanceId(setting.mName);
}

void getSingleInstance(InstanceBuilder& out, const DiskPrimordialPoolSetting& setting)
{
    out.set("ElementName", setting.mName);
    out.setLazily("NoSinglePointOfFailure", [&] { return canFailOver(out.filer()); });
    setRedundancyGoals(out, setting.mDataRedundancy, setting.mPackageRedundancy);
    out.set("ParityLayout", ParityLayout::NonRotated);
    out.set("ChangeableType", SettingChangeableType::Fixed);
}

constexpr Library<DiskPrimordialPoolSetting> library{
    .className = "QUARN_DiskPrimordialPoolSetting",
    .select = getDiskPoolSettingByRaid,
    .find = getDiskPoolSettingByName,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .outOfMemory = "QUARN_DiskPrimordialPoolSettingInsufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
