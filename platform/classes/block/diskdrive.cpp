// QUARN_DiskDrive: one for each disk. Hint 1 is a disk's name, or none.
#include "disks.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_DiskDrive";

void properties(InstanceBuilder& out, const DiskInfo& disk)
{
    describeDisk(out, className, disk);
    out.set("RPM", disk.mRPM);
    out.set("MaxMediaSize", disk.mPhysicalSpace / 1000);
    out.set("DefaultBlockSize", extentBlockSize);
    out.setArray("IdentifyingDescriptions",
                 {"Vendor", "Model", "Serial number", "Firmware revision", "Type"});
    out.setArray("OtherIdentifyingInfo",
                 {disk.mVendor, disk.mModel, disk.mSerialNumber, disk.mFirmwareRevision, disk.mDiskType});
}

constexpr Library<DiskInfo> library{
    .className = className,
    .select = [](const Query& query) { return readDisks(query.filer(), {.name = query.hint1.text()}); },
    .find = findDisk,
    .keys = diskKeys,
    .properties = properties,
    .sameObject = sameName,
    .sameState = [](const DiskInfo& a,
                    const DiskInfo& b) { return equalsIgnoringCase(a.mRaidState, b.mRaidState); },
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
