#include "support/block.h"

#include "cmpikit/storage_volume.h"
#include "wbemquarni/disk.h"

namespace quarn {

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

std::string lunPathOf(const CMPIBroker* broker, const Filer& filer, const std::string& deviceId)
{
    Text path;
    checked([&](CMPIStatus* status) {
        decodeStorageVolumeDeviceID(broker, &filer, status, deviceId.c_str(), path.out(), nullptr);
    });
    return path.string();
}

uint16_t withSpares(const Filer& filer, uint16_t packageRedundancy)
{
    return static_cast<uint16_t>(packageRedundancy + (filerHasSpares(&filer) == 1));
}

const CMPIArray* volumeOperationalStatus(const CMPIBroker* broker, const char* state, const char* raidStatus,
                                         int isRoot)
{
    return uint16Array(broker, [&](VRKList list, CMPIStatus* status) {
        addVolumeOperationalStatusStates(broker, status, state, raidStatus, isRoot, list);
    });
}

} // namespace quarn
