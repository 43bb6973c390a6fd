#include "support/block.h"

#include "cmpikit/storage_volume.h"

#include <algorithm>

namespace quarn {
namespace {

constexpr const char* gPresentIncludeFilter[] = {"present",        "zeroing", "copy",
                                                 "reconstruction", "pending", nullptr};
constexpr const char* gSpareIncludeFilter[] = {"spare", nullptr};
constexpr const char* gOtherExcludeFilter[] = {"present", "zeroing", "copy", "reconstruction",
                                               "pending", "spare",   nullptr};

} // namespace

Records<AggregateInfo> readAggregates(const Filer& filer, const AggregateQuery& query)
{
    return readRecords<AggregateInfo>([&](VRKList list, QUARNStatus* status) {
        getAggregateInfo(status, &filer, query.uuid, query.name, query.type, !query.details, list);
    });
}

Records<VolumeInfo> readVolumes(const Filer& filer, const VolumeQuery& query)
{
    return readRecords<VolumeInfo>([&](VRKList list, QUARNStatus* status) {
        getVolumeInfo(status, &filer, query.uuid, query.name, query.aggregate, query.type, query.details,
                      list);
    });
}

Records<LunInfo> readLuns(const Filer& filer, const LunQuery& query)
{
    return readRecords<LunInfo>([&](VRKList list, QUARNStatus* status) {
        getLunInfo(status, &filer, query.path, query.volume, query.mappedOnly, 0, query.details, list);
    });
}

Records<DiskInfo> readDisks(const Filer& filer, const DiskQuery& query)
{
    const char* const* included = query.state == DISK_STATE_PRESENT ? gPresentIncludeFilter
                                  : query.state == DISK_STATE_SPARE ? gSpareIncludeFilter
                                                                    : nullptr;
    const bool others = query.state == DISK_STATE_OTHER;
    return readRecords<DiskInfo>([&](VRKList list, QUARNStatus* status) {
        getDiskInfo(status, &filer, query.name, included, others ? gOtherExcludeFilter : nullptr, others,
                    list);
    });
}

DiskStateEnum diskStateOf(const DiskInfo& disk)
{
    const auto isAmong = [&](const auto& states) {
        return std::ranges::any_of(
            states, [&](const char* state) { return equalsIgnoringCase(state, disk.mRaidState); });
    };
    return isAmong(gPresentIncludeFilter) ? DISK_STATE_PRESENT
           : isAmong(gSpareIncludeFilter) ? DISK_STATE_SPARE
                                          : DISK_STATE_OTHER;
}

Records<DiskInfo> readMemberDisks(const Filer& filer, const MemberQuery& query)
{
    return readRecords<DiskInfo>([&](VRKList list, QUARNStatus* status) {
        getMemberDisks(status, &filer, query.raidGroup, query.aggregateUUID, list);
    });
}

Records<PlexInfo> readPlexes(const Filer& filer, const PlexQuery& query)
{
    return readRecords<PlexInfo>([&](VRKList list, QUARNStatus* status) {
        getPlexInfo(status, &filer, query.name, query.aggregateUUID, query.raidGroup, list);
    });
}

Records<RAIDInfo> readRAIDGroups(const Filer& filer, const char* plex)
{
    return readRecords<RAIDInfo>(
        [&](VRKList list, QUARNStatus* status) { getAllRAIDInfo(status, &filer, plex, list); });
}

Records<SnapshotInfo> readSnapshots(const Filer& filer, const SnapshotQuery& query)
{
    return readRecords<SnapshotInfo>([&](VRKList list, QUARNStatus* status) {
        getSnapshotInfo(status, &filer, query.volumeUUID, query.volume, query.name, query.type, list);
    });
}

SnapshotId splitSnapshotId(const CMPIBroker* broker, std::string deviceId)
{
    const char* volume = nullptr;
    const char* name = nullptr;
    checked(
        [&](CMPIStatus* status) { decodeSnapshotDeviceID(broker, status, deviceId.data(), &volume, &name); });
    return {volume, name};
}

std::string rootVolumeName(const Filer& filer)
{
    return checked([&](QUARNStatus* status) { return Text(getRootVolumeName(status, &filer)); }).string();
}

std::string lunPathOf(const CMPIBroker* broker, const Filer& filer, const std::string& deviceId)
{
    Text path;
    checked([&](CMPIStatus* status) {
        decodeStorageVolumeDeviceID(broker, &filer, status, deviceId.c_str(), path.out(), nullptr);
    });
    return path.string();
}

std::string volumeOfStorageVolume(const CMPIBroker* broker, const Filer& filer, const std::string& deviceId)
{
    std::string path = lunPathOf(broker, filer, deviceId);
    const char* volume = nullptr;
    checked([&](CMPIStatus* status) { decodeVolumeFromLUNPath(broker, status, path.data(), &volume); });
    return volume;
}

uint16_t withSpares(const Filer& filer, uint16_t packageRedundancy)
{
    return static_cast<uint16_t>(packageRedundancy + (filerHasSpares(&filer) == 1));
}

std::vector<uint16_t> numbersIn(VRKList list)
{
    std::vector<uint16_t> numbers;
    for (const void* element : elementsOf<void>(list))
        numbers.push_back(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(element)));
    return numbers;
}

const CMPIArray* volumeOperationalStatus(const CMPIBroker* broker, const char* state, const char* raidStatus,
                                         int isRoot)
{
    return uint16Array(broker, [&](VRKList list, CMPIStatus* status) {
        addVolumeOperationalStatusStates(broker, status, state, raidStatus, isRoot, list);
    });
}

} // namespace quarn
