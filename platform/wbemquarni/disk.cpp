#include "wbemquarni/disk.h"

#include "listings.h"
#include "record.h"
#include "request_memory.h"

#include <strings.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(DiskInfo, freeDisk, freeDiskInfo)

namespace {

std::unique_ptr<Stored<DiskInfo>> readDisk(const Node& row)
{
    auto disk = newRecord<DiskInfo>();
    disk->mName = disk->keep(row.text("name"));
    disk->mDiskUID = disk->keep(row.text("disk-uid"));
    disk->mRaidState = disk->keep(row.text("raid-state"));
    disk->mDiskType = disk->keep(row.text("disk-type"));
    disk->mVendor = disk->keep(row.text("vendor-id"));
    disk->mModel = disk->keep(row.text("disk-model"));
    disk->mSerialNumber = disk->keep(row.text("serial-number"));
    disk->mFirmwareRevision = disk->keep(row.text("firmware-revision"));
    disk->mRPM = static_cast<uint32_t>(row.number("rpm"));
    disk->mPhysicalSpace = row.number("physical-space");
    return disk;
}

bool isAmong(const char* state, const char* const* states)
{
    while (*states && strcasecmp(*states, state) != 0)
        ++states;
    return *states != nullptr;
}

} // namespace

void getDiskInfo(QUARNStatus* status, const Filer* filer, const char* name, const char* const* includedStates,
                 const char* const* excludedStates, int exclude, VRKList disks)
{
    reporting(status, [&] {
        const char* const* states = exclude ? excludedStates : includedStates;
        for (const Node& row : list(filer, diskListing, {{"name", name}}))
            if (!states || isAmong(row.text("raid-state"), states) == !exclude)
                append(disks, readDisk(row));
    });
}

void getMemberDisks(QUARNStatus* status, const Filer* filer, const char* raidGroup, const char* aggregateUUID,
                    VRKList disks)
{
    reporting(status, [&] {
        const Arguments filters{{"raid-group", raidGroup}, {"aggregate-uuid", aggregateUUID}};
        for (const Node& row : list(filer, diskListing, filters))
            append(disks, readDisk(row));
    });
}

int filerHasSpares(const Filer* filer)
{
    RequestMemory* memory = nullptr;
    try {
        const KURIServer server = serverOf(filer);
        memory = requestMemory(server);
        if (memory && memory->sparesAreUnknown)
            return -1;
        if (memory && memory->spares && std::chrono::steady_clock::now() < memory->spares->second)
            return memory->spares->first;
        const auto ask = [&] {
            return list(filer, diskListing, {{"raid-state", "spare"}}).empty() ? "no" : "yes";
        };
        std::chrono::steady_clock::time_point until;
        const bool has = remembered(server, "has spares", ask, &until) == "yes";
        if (memory)
            memory->spares = {has, until};
        return has;
    } catch (...) {
        // Callers go on, and would ask again for every object.
        if (memory)
            memory->sparesAreUnknown = true;
        return -1;
    }
}
