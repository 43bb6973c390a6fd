// QUARN_VolumeSetting: the RAID layouts that a LUN can lie on.
#include "cmpikit/storage_volume.h"
#include "support/block.h"
#include "support/library.h"

#include <span>

using namespace quarn;

QUARN_EXPORT uint16_t getChangeableType()
{
    return static_cast<uint16_t>(SettingChangeableType::Fixed);
}

QUARN_EXPORT int getNoSinglePointOfFailure(const Filer*)
{
    return 1;
}

namespace {

constexpr const char* className = "QUARN_VolumeSetting";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint8, "DeltaReservationGoal"},
    {CMPI_uint8, "DeltaReservationMax"},
    {CMPI_uint8, "DeltaReservationMin"},
    {CMPI_uint16, "IntendedUsage"},
    {CMPI_uint16, "StartInitialCopy"},
    {CMPI_uint16, "UseReplicationLog"},
    {CMPI_uint16, "ExtentStripeLength"},
    {CMPI_uint16, "ExtentStripeLengthMax"},
    {CMPI_uint16, "ExtentStripeLengthMin"},
    {CMPI_boolean, "IncrementalDeltas"},
    {CMPI_uint16, "InitialSynchronization"},
    {CMPI_uint16, "LowSpaceWarningThreshold"},
    {CMPI_uint16, "ParityLayout"},
    {CMPI_boolean, "PersistentReplica"},
    {CMPI_uint16, "ReplicationPriority"},
    {CMPI_uint64, "SpaceLimit"},
    {CMPI_uint16, "SpaceLimitWarningThreshold"},
    {CMPI_uint64, "UserDataStripeDepth"},
    {CMPI_uint64, "UserDataStripeDepthMax"},
    {CMPI_uint64, "UserDataStripeDepthMin"},
    {CMPI_uint16, "UseReplicationBuffer"},
    {},
};

std::span<const ConcretePoolSetting> allSettings()
{
    size_t count = 0;
    const ConcretePoolSetting* rows = getAllConcretePoolSettings(&count);
    return {rows, count};
}

/// Five characters tell the RAID levels apart; a RAID status goes on with conditions.
std::string_view raidLevelIn(const char* text)
{
    return std::string_view(text ? text : "").substr(0, 5);
}

Records<ConcretePoolSetting> getSettingFromStorageVolume(const Query& query, const char* lunPath)
{
    const Records<LunInfo> luns = readLuns(query.filer(), {.path = lunPath, .details = true});
    if (luns.empty())
        throw Error("QUARN_VolumeSetting Lun not found");
    const LunInfo& lun = luns.front();
    for (const ConcretePoolSetting& setting : allSettings())
        if (setting.mPackageRedundancy == lun.mPackageRedundancy &&
            setting.mDataRedundancy == lun.mDataRedundancy &&
            equalsIgnoringCase(raidLevelIn(setting.mRaidLevelString), raidLevelIn(lun.mRaidStatus))) {
            logDebugStatus(query.broker(), className, "Created NewArray");
            return setting;
        }
    return {};
}

/// Hint 1 is a LUN path, or none for all settings.
Records<ConcretePoolSetting> selectSettings(const Query& query)
{
    if (const char* lunPath = query.hint1.text())
        return getSettingFromStorageVolume(query, lunPath);
    Records<ConcretePoolSetting> all;
    for (const ConcretePoolSetting& setting : allSettings())
        all.add(setting);
    return all;
}

Records<ConcretePoolSetting> _exists(Lookup& lookup)
{
    if (const ConcretePoolSetting* setting = getConcretePoolSettingByName(lookup.useInstanceId().c_str()))
        return *setting;
    return {};
}

void getSinglePath(PathBuilder& out, const ConcretePoolSetting& setting)
{
    out.instanceId(setting.mName);
}

void getSingleInstance(InstanceBuilder& out, const ConcretePoolSetting& setting)
{
    out.set("ElementName", setting.mName);
    out.set("NoSinglePointOfFailure", getNoSinglePointOfFailure(&out.filer()) == 1);
    for (const char* name : {"DataRedundancyMin", "DataRedundancyMax", "DataRedundancyGoal"})
        out.set(name, setting.mDataRedundancy);
    for (const char* name : {"PackageRedundancyMin", "PackageRedundancyMax", "PackageRedundancyGoal"})
        out.set(name, setting.mPackageRedundancy);
    out.setCaptionAndDescription(className);
    out.set("ChangeableType", getChangeableType());
}

constexpr Library<ConcretePoolSetting> library{
    .className = className,
    .select = selectSettings,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .notFound = "QUARN_VolumeSetting No such instance",
    .outOfMemory = "QUARN_VolumeSetting Insufficient memory",
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
