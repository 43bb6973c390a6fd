// QUARN_DiskPrimordialPoolSetting: the RAID layouts in which spare disks can be grouped.
#include "support/library.h"
#include "support/pools.h"

using namespace quarn;

struct DiskPrimordialPoolSetting {
    const char* mName;
    const char* mElementName;
    uint16_t mDataRedundancyGoal, mDataRedundancyMax, mDataRedundancyMin;
    uint16_t mPackageRedundancyGoal, mPackageRedundancyMax, mPackageRedundancyMin;
    SettingChangeableType mChangeableType = SettingChangeableType::Fixed;
};

QUARN_EXPORT const DiskPrimordialPoolSetting settings[] = {
    {"RAID_4:Unmirrored", "RAID_4:Unmirrored", 1, 1, 1, 1, 1, 1},
    {"RAID_4:Mirrored", "RAID_4:Mirrored", 2, 2, 2, 1, 1, 1},
    {"RAID_QZ:Unmirrored", "RAID_QZ:Unmirrored", 1, 1, 1, 2, 2, 2},
    {"RAID_QZ:Mirrored", "RAID_QZ:Mirrored", 2, 2, 2, 2, 2, 2},
};

namespace {

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint8, "DeltaReservationGoal"},    {CMPI_uint8, "DeltaReservationMax"},
    {CMPI_uint8, "DeltaReservationMin"},     {CMPI_uint16, "ExtentStripeLength"},
    {CMPI_uint16, "ExtentStripeLengthMax"},  {CMPI_uint16, "ExtentStripeLengthMin"},
    {CMPI_uint64, "UserDataStripeDepth"},    {CMPI_uint64, "UserDataStripeDepthMax"},
    {CMPI_uint64, "UserDataStripeDepthMin"}, {},
};

Records<DiskPrimordialPoolSetting> getDiskPoolSettingByName(const std::string& name)
{
    for (const DiskPrimordialPoolSetting& setting : settings)
        if (equalsIgnoringCase(setting.mName, name))
            return setting;
    return {};
}

Records<DiskPrimordialPoolSetting> getDiskPoolSettingByRaid(const char* raidType, bool mirrored)
{
    if (equalsIgnoringCase(raidType, "raid4"))
        return getDiskPoolSettingByName(mirrored ? "RAID_4:Mirrored" : "RAID_4:Unmirrored");
    if (equalsIgnoringCase(raidType, "raid_qz"))
        return getDiskPoolSettingByName(mirrored ? "RAID_QZ:Mirrored" : "RAID_QZ:Unmirrored");
    return {};
}

/// Hint 1 is a RAID type, or none for all settings. Hint 2 says whether the mirrored one is meant.
Records<DiskPrimordialPoolSetting> selectSettings(const Query& query)
{
    if (const char* raidType = query.hint1.text())
        return getDiskPoolSettingByRaid(raidType, query.hint2.code() != 0);
    Records<DiskPrimordialPoolSetting> all;
    for (const DiskPrimordialPoolSetting& setting : settings)
        all.add(setting);
    return all;
}

void getSinglePath(PathBuilder& out, const DiskPrimordialPoolSetting& setting)
{
    out.instanceId(setting.mName);
}

void getSingleInstance(InstanceBuilder& out, const DiskPrimordialPoolSetting& setting)
{
    out.set("ElementName", setting.mElementName);
    out.setLazily("NoSinglePointOfFailure", [&] { return canFailOver(out.filer()); });
    out.set("DataRedundancyMin", setting.mDataRedundancyMin);
    out.set("DataRedundancyMax", setting.mDataRedundancyMax);
    out.set("DataRedundancyGoal", setting.mDataRedundancyGoal);
    out.set("PackageRedundancyMin", setting.mPackageRedundancyMin);
    out.set("PackageRedundancyMax", setting.mPackageRedundancyMax);
    out.set("PackageRedundancyGoal", setting.mPackageRedundancyGoal);
    out.set("ParityLayout", ParityLayout::NonRotated);
    out.set("ChangeableType", setting.mChangeableType);
}

constexpr Library<DiskPrimordialPoolSetting> library{
    .className = "QUARN_DiskPrimordialPoolSetting",
    .select = selectSettings,
    .find = [](Lookup& lookup) { return getDiskPoolSettingByName(lookup.useInstanceId()); },
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .outOfMemory = "QUARN_DiskPrimordialPoolSettingInsufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
