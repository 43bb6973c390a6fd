// Reading block storage. A filter that is left out selects everything.
#pragma once

#include "support/cim.h"
#include "support/records.h"
#include "wbemquarni/disk.h"
#include "wbemquarni/lun.h"
#include "wbemquarni/raid.h"
#include "wbemquarni/snapshot.h"
#include "wbemquarni/volume.h"

namespace quarn {

struct AggregateQuery {
    const char* uuid = nullptr;
    const char* name = nullptr;
    AggregateTypeEnum type = AGGREGATE_TYPE_ALL;
    bool details = false;
};
Records<AggregateInfo> readAggregates(const Filer& filer, const AggregateQuery& query);

struct VolumeQuery {
    const char* uuid = nullptr;
    const char* name = nullptr;
    const char* aggregate = nullptr;
    VolumeTypeEnum type = VOLUME_TYPE_ALL;
    bool details = false;
};
Records<VolumeInfo> readVolumes(const Filer& filer, const VolumeQuery& query);

struct LunQuery {
    const char* path = nullptr;
    const char* volume = nullptr;
    bool mappedOnly = false;
    bool details = false;
};
Records<LunInfo> readLuns(const Filer& filer, const LunQuery& query);

struct DiskQuery {
    const char* name = nullptr;
    DiskStateEnum state = DISK_STATE_INVALID; ///< Left out: any state.
};
Records<DiskInfo> readDisks(const Filer& filer, const DiskQuery& query);
DiskStateEnum diskStateOf(const DiskInfo& disk);

struct MemberQuery {
    const char* raidGroup = nullptr;
    const char* aggregateUUID = nullptr;
};
Records<DiskInfo> readMemberDisks(const Filer& filer, const MemberQuery& query);

struct PlexQuery {
    const char* name = nullptr;
    const char* aggregateUUID = nullptr;
    const char* raidGroup = nullptr;
};
Records<PlexInfo> readPlexes(const Filer& filer, const PlexQuery& query);
Records<RAIDInfo> readRAIDGroups(const Filer& filer, const char* plex = nullptr);

struct SnapshotQuery {
    const char* volumeUUID = nullptr;
    const char* volume = nullptr;
    const char* name = nullptr;
    VolumeTypeEnum type = VOLUME_TYPE_ALL;
};
Records<SnapshotInfo> readSnapshots(const Filer& filer, const SnapshotQuery& query);

struct SnapshotId {
    std::string volume;
    std::string name;
};
SnapshotId splitSnapshotId(const CMPIBroker* broker, std::string deviceId);

std::string rootVolumeName(const Filer& filer);

/// The path of the LUN that a storage volume's DeviceID stands for.
std::string lunPathOf(const CMPIBroker* broker, const Filer& filer, const std::string& deviceId);

/// The name of the volume that holds that LUN.
std::string volumeOfStorageVolume(const CMPIBroker* broker, const Filer& filer, const std::string& deviceId);

/// A spare disk lets one more disk fail.
uint16_t withSpares(const Filer& filer, uint16_t packageRedundancy);

/// The numbers in a list of uint16.
std::vector<uint16_t> numbersIn(VRKList list);

/// The array of the numbers that `fill`, given a list and a `CMPIStatus*`, appends with addUINT16ToList.
template <class Fill>
const CMPIArray* uint16Array(const CMPIBroker* broker, Fill fill)
{
    struct Numbers {
        VRKList list;
        ~Numbers() { VRKList_free(list, nullptr); }
    } const numbers{allocated(VRKList_new())};
    checked([&](CMPIStatus* status) { fill(numbers.list, status); });
    return checked(
        [&](CMPIStatus* status) { return createArrayFromUINT16List(broker, status, numbers.list); });
}

/// The OperationalStatus of a volume, and of what lies in it.
const CMPIArray* volumeOperationalStatus(const CMPIBroker* broker, const char* state, const char* raidStatus,
                                         int isRoot);

} // namespace quarn
