#include "support/extents.h"

#include "cmpikit/storage_volume.h"

namespace quarn {
namespace {

OperationalStatus operationalStatusOf(uint16_t extentStatus)
{
    switch (static_cast<ExtentStatus>(extentStatus)) {
    case ExtentStatus::None:
    case ExtentStatus::VerifyInProgress:
        return OperationalStatus::Ok;
    case ExtentStatus::Broken:
        return OperationalStatus::Error;
    case ExtentStatus::Readying:
    case ExtentStatus::Rebuild:
        return OperationalStatus::Starting;
    case ExtentStatus::SpareInUse:
        return OperationalStatus::Degraded;
    default:
        return OperationalStatus::Unknown;
    }
}

// The mildest condition wins: callers may rely on this order.
HealthState getHealthState(const VolumeInfo& volume)
{
    const auto says = [&](const char* condition) { return contains(volume.raidstatus, condition); };
    if (says("degraded"))
        return HealthState::Degraded;
    if (says("noparity") || says("out of date") || says("partial"))
        return HealthState::MinorFailure;
    if (says("ironing"))
        return HealthState::MajorFailure;
    if (volume.isunrecoverable || says("unrecoverable"))
        return HealthState::NonRecoverableError;
    return HealthState::Ok;
}

} // namespace

void describeExtent(InstanceBuilder& out, const char* className, const char* name)
{
    out.set("Name", name);
    out.setCaptionAndDescription(className);
    out.setNotSwitchable();
}

void describeComposite(InstanceBuilder& out, const char* className, const CompositeExtent& extent)
{
    describeExtent(out, className, extent.name);
    if (!extent.extentStatus.empty()) {
        std::vector<OperationalStatus> operationalStatus;
        for (const uint16_t value : extent.extentStatus)
            operationalStatus.push_back(operationalStatusOf(value));
        out.set("ExtentStatus", extent.extentStatus);
        out.set("OperationalStatus", operationalStatus);
    }
    out.set("HealthState", extent.healthState);

    out.set("DataRedundancy", extent.dataRedundancy);
    out.setLazily("PackageRedundancy", [&] { return withSpares(out.filer(), extent.packageRedundancy); });
    out.set("NoSinglePointOfFailure", extent.noSinglePointOfFailure);
    out.set("IsBasedOnUnderlyingRedundancy", true);
    out.set("IsConcatenated", extent.isConcatenated);
    out.set("ExtentStripeLength", extent.stripeLength);
    out.set("NumberOfBlocks", extent.numberOfBlocks);
    out.set("ConsumableBlocks", extent.consumableBlocks);
    out.set("BlockSize", extentBlockSize);
    out.set("Primordial", false);
}

void describeVolume(InstanceBuilder& out, const char* className, const VolumeInfo& volume, uint64_t blockSize)
{
    describeExtent(out, className, volume.name);
    out.set("ElementName", volume.name);
    out.setLazily("ExtentStatus", [&] {
        return uint16Array(out.broker(), [&](VRKList list, CMPIStatus* status) {
            addExtentStatusStates(out.broker(), status, volume.state, volume.raidstatus, list);
        });
    });
    out.setLazily("OperationalStatus", [&] {
        return volumeOperationalStatus(out.broker(), volume.state, volume.raidstatus, volume.isroot);
    });
    out.set("HealthState", getHealthState(volume));

    out.set("BlockSize", blockSize);
    out.set("NumberOfBlocks", volume.sizetotal / blockSize);
    out.set("ConsumableBlocks", volume.sizetotal / blockSize);
    out.set("DataRedundancy", static_cast<uint16_t>(volume.plexcount));
    out.setLazily("PackageRedundancy", [&] { return withSpares(out.filer(), volume.packageredundancy); });
    out.set("DeltaReservation", volume.percentreserve);
    out.set("IsBasedOnUnderlyingRedundancy", true);
    out.set("NoSinglePointOfFailure", true);
    out.set("Primordial", false);
}

bool sameVolume(const VolumeInfo& a, const VolumeInfo& b)
{
    return equalsIgnoringCase(a.uuid, b.uuid);
}

bool sameVolumeState(const VolumeInfo& a, const VolumeInfo& b)
{
    return equalsIgnoringCase(a.state, b.state) && equalsIgnoringCase(a.raidstatus, b.raidstatus);
}

void describeBasedOn(InstanceBuilder& out, const Link&)
{
    out.set<uint16_t>("OrderIndex", 0);
}

void describeCompositeBasedOn(InstanceBuilder& out, const Link& link)
{
    describeBasedOn(out, link);
    out.set<uint64_t>("UserDataStripeDepth", 0);
}

} // namespace quarn
