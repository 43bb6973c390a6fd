// QUARN_DiskExtent: the space of each disk. existsImpl answers the disk's DiskStateEnum.
#include "disks.h"
#include "filters/block.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_DiskExtent";

Records<DiskInfo> selectDisks(const Query& query)
{
    switch (query.hint1.code()) {
    case DISK_FILTER_NAME:
        return readDisks(query.filer(), {.name = query.hint2.text()});
    case DISK_FILTER_STATE:
        if (query.hint2.code() < DISK_STATE_SPARE || query.hint2.code() > DISK_STATE_OTHER)
            return {};
        return readDisks(query.filer(), {.state = static_cast<DiskStateEnum>(query.hint2.code())});
    case DISK_FILTER_RAID:
        return readMemberDisks(query.filer(), {.raidGroup = keyIn(query.hint2)});
    case DISK_FILTER_CONCRETEPOOL:
        return readMemberDisks(query.filer(), {.aggregateUUID = keyIn(query.hint2)});
    default:
        throw Error("QUARN_DiskExtent: Invalid filter type");
    }
}

ExtentStatus extentStatusOf(const DiskInfo& disk)
{
    if (isBroken(disk))
        return ExtentStatus::Broken;
    if (equalsIgnoringCase(disk.mRaidState, "reconstruction"))
        return ExtentStatus::Rebuild;
    if (equalsIgnoringCase(disk.mRaidState, "zeroing"))
        return ExtentStatus::Readying;
    return diskStateOf(disk) == DISK_STATE_OTHER ? ExtentStatus::Unknown : ExtentStatus::None;
}

void properties(InstanceBuilder& out, const DiskInfo& disk)
{
    describeDisk(out, className, disk);
    out.setArray("ExtentStatus", {extentStatusOf(disk)});
    out.set("BlockSize", extentBlockSize);
    out.set("NumberOfBlocks", disk.mPhysicalSpace / extentBlockSize);
    out.set("ConsumableBlocks", disk.mPhysicalSpace / extentBlockSize);
    out.set<uint16_t>("DataRedundancy", 1);
    out.set<uint16_t>("PackageRedundancy", 0);
    out.set("IsBasedOnUnderlyingRedundancy", false);
    out.set("NoSinglePointOfFailure", false);
    out.set("Primordial", true);
}

constexpr Library<DiskInfo> library{
    .className = className,
    .select = selectDisks,
    .find = findDisk,
    .keys = diskKeys,
    .properties = properties,
    .kind = [](const DiskInfo& disk) -> int { return diskStateOf(disk); },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
