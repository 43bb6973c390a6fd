#include "selection.h"

#include "cmpikit/storage_volume.h"
#include "filters/block.h"
#include "support/block.h"
#include "support/masking.h"

#include <new>

using namespace quarn;

namespace {

Records<LunInfo> lunsInVolumes(const Query& query, const VolumeQuery& volumes)
{
    Records<LunInfo> luns;
    for (const VolumeInfo& volume : readVolumes(query.filer(), volumes))
        luns.add(readLuns(query.filer(), {.volume = volume.name, .details = query.wantsDetails()}));
    return luns;
}

Records<LunInfo> lunsInAggregate(const Query& query, AggregateTypeEnum aggregateType,
                                 VolumeTypeEnum volumeType)
{
    const auto aggregates = [&] {
        try {
            return readAggregates(query.filer(), {.uuid = query.hint2.text(), .type = aggregateType});
        } catch (const std::bad_alloc&) {
            // Clients know this text, in this spelling, for the aggregate list.
            throw Error("QUARN_StorageVolume: Insufficient Memory");
        }
    }();
    if (aggregates.empty())
        return {};
    if (!aggregates.front().mName)
        throw Error("QUARN_StorageVolume: aggregate has NULL name");
    return lunsInVolumes(query, {.aggregate = aggregates.front().mName, .type = volumeType});
}

/// In the order of the group's list.
Records<LunInfo> lunsMappedToGroup(const Query& query)
{
    const Records<IGroupInfo> groups = readIGroups(query.filer(), {.name = query.hint2.text()});
    if (groups.empty())
        return {};
    return readRecords<LunInfo>([&](VRKList list, QUARNStatus* status) {
        getMappedLunInfo(status, &query.filer(), groups.front().mMappedLUNs, query.wantsDetails(), list);
    });
}

Records<LunInfo> lunsWithSetting(const Query& query)
{
    const ConcretePoolSetting* setting = getConcretePoolSettingByName(query.hint2.text());
    if (!setting)
        throw Error(insufficientMemory); // The text that clients know for this.
    // Of ten thousand LUNs a setting may want a few: the others are not read.
    return readRecords<LunInfo>([&](VRKList list, QUARNStatus* status) {
        getLunInfoWithRedundancy(status, &query.filer(), setting->mPackageRedundancy,
                                 setting->mDataRedundancy, list);
    });
}

Records<LunInfo> relatives(const Query& query, decltype(&getParentStorageVolume) getter)
{
    return readRecords<LunInfo>([&](VRKList list, CMPIStatus* status) {
        getter(query.broker(), &query.filer(), query.hint2.text(), !query.wantsDetails(), list, status);
    });
}

} // namespace

Records<LunInfo> getStorageVolumes(const Query& query)
{
    switch (query.hint1.code()) {
    case STORAGEVOLUME_FILTER_NONE:
    case STORAGEVOLUME_FILTER_PATH:
        return readLuns(query.filer(), {.path = query.hint2.text(), .details = query.wantsDetails()});
    case STORAGEVOLUME_FILTER_CONCRETEPOOL:
        return lunsInAggregate(query, AGGREGATE_TYPE_ALL, VOLUME_TYPE_ALL);
    case STORAGEVOLUME_FILTER_VARNVOL:
        return lunsInVolumes(query, {.uuid = query.hint2.text(), .type = VOLUME_TYPE_VARN});
    case STORAGEVOLUME_FILTER_CONCRETEEXTENT:
        return lunsInAggregate(query, AGGREGATE_TYPE_TRAD, VOLUME_TYPE_TRAD);
    case STORAGEVOLUME_FILTER_PROTOCOLCONTROLLER:
        return lunsMappedToGroup(query);
    case STORAGEVOLUME_FILTER_SETTING:
        return lunsWithSetting(query);
    case STORAGEVOLUME_FILTER_CLONED_LUNS:
        return relatives(query, getAllClonedStorageVolumes);
    case STORAGEVOLUME_FILTER_PARENT_LUN:
        return relatives(query, getParentStorageVolume);
    default:
        throw Error("QUARN_StorageVolume: Invalid filter type");
    }
}
