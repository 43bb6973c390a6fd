// QUARN_RAIDGroupExtent: one for each RAID group.
#include "filters/block.h"
#include "support/extents.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_RAIDGroupExtent";

Owned<RAIDInfo> readGroup(const Filer& filer, const char* name, bool details)
{
    return checked(
        [&](QUARNStatus* status) { return Owned<RAIDInfo>(getRAIDInfo(status, &filer, name, !details)); });
}

Records<RAIDInfo> groupOfDisk(const Query& query)
{
    const Text name = checked([&](QUARNStatus* status) {
        return Text(getRAIDFromDiskName(status, &query.filer(), query.hint2.text()));
    });
    if (!name)
        return {};
    return readGroup(query.filer(), name.get(), query.wantsDetails());
}

Records<RAIDInfo> selectGroups(const Query& query)
{
    switch (query.hint1.code()) {
    case DEVICENAME_NONE:
        return readRAIDGroups(query.filer());
    case DEVICENAME_DISK:
        return groupOfDisk(query);
    case DEVICENAME_PLEX:
        return readRAIDGroups(query.filer(), keyIn(query.hint2));
    default:
        throw Error("Invalid Device Type");
    }
}

Records<RAIDInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const std::string name = lookup.key("DeviceID");
    StorageStatus unreported;
    if (!doesRAIDExist(unreported.get(), &filer, name.c_str()))
        return {};
    return readGroup(filer, name.c_str(), lookup.wantsDetails());
}

void getSingleInstance(InstanceBuilder& out, const RAIDInfo& group)
{
    describeComposite(out, className,
                      {
                          .name = group.mName,
                          .extentStatus = {group.mExtentStatus},
                          .healthState = group.mHealthState,
                          .packageRedundancy = group.mPackageRedundancy,
                          .noSinglePointOfFailure = group.mPackageRedundancy != 0,
                          .stripeLength = group.mExtentStripeLength,
                          .numberOfBlocks = group.mNumberOfBlocks,
                          .consumableBlocks = group.mConsumableBlocks,
                      });
}

constexpr Library<RAIDInfo> library{
    .className = className,
    .select = selectGroups,
    .find = _exists,
    .keys = [](PathBuilder& out, const RAIDInfo& group) { out.scopedKeys("DeviceID", group.mName); },
    .properties = getSingleInstance,
    .empties = compositeEmpties,
    .sameObject = sameName,
    .sameState = sameHealth,
    .notFound = "QUARN_RAIDGroupExtent instance not found",
    .outOfMemory = "QUARN_RAIDGroupExtent Insufficient Memory",
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
