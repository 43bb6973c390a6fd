/*
 * Turns the rows of the aggregate and volume listings into records for C callers, and answers two
 * smaller questions from the volume listing. The public functions do their work inside reporting,
 * with the caller's status, so the code within can simply throw. Both kinds of record take their
 * redundancy figures from redundancyOf, which derives them from the RAID status text and the plex
 * count.
 */
#include "wbemquarni/volume.h"

#include "condition.h"
#include "listings.h"
#include "record.h"

#include <fmt/format.h>

#include <algorithm>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(AggregateInfo, freeAggregate, freeAggregateInfo)
QUARN_DEFINE_RECORD(VolumeInfo, freeVolume, freeVolumeInfo)

Redundancy quarn::storage::redundancyOf(const Node& record)
{
    const std::string_view status = record.text("raid-status");
    const int parityDisks = parityDisksOf(status);
    // A count of 0 is treated as one plex. The upper bound lets getVolumeInfo narrow the result to
    // int8_t without loss.
    const int plexes = static_cast<int>(std::clamp<uint64_t>(record.number("plex-count"), 1, INT8_MAX));
    // A degraded mirror counts one plex fewer, but never less than one. With 2 plexes and 2 parity
    // disks the package figure is 2 * 3 - 1 = 5; once the mirror is degraded it is 1 * 3 - 1 = 2,
    // while the data figure stays 2.
    const int soundPlexes = status.find("mirror degraded") == status.npos ? plexes : std::max(plexes - 1, 1);
    // Data is lost only when every sound plex has lost one disk more than it has parity for.
    return {static_cast<uint16_t>(plexes), static_cast<uint16_t>(soundPlexes * (parityDisks + 1) - 1)};
}

const char* quarn::storage::nameOf(VolumeTypeEnum type)
{
    return type == VOLUME_TYPE_VARN ? "varn" : type == VOLUME_TYPE_TRAD ? "trad" : nullptr;
}

namespace {

// Not an exact inverse of nameOf: every name but "trad", even an empty one, becomes VARN, whereas
// nameOf gives null for a type it has no name for.
VolumeTypeEnum volumeTypeNamed(std::string_view name)
{
    return name == "trad" ? VOLUME_TYPE_TRAD : VOLUME_TYPE_VARN;
}

std::unique_ptr<Stored<AggregateInfo>> readAggregate(const Node& row)
{
    const std::string_view type = row.text("type");
    const std::string raidStatus = row.text("raid-status");
    const Redundancy redundancy = redundancyOf(row);
    auto aggregate = newRecord<AggregateInfo>();
    aggregate->mName = aggregate->keep(row.optionalText("name"));
    aggregate->mUUID = aggregate->keep(row.text("uuid"));
    // Unlike a volume's type, an unfamiliar name here is kept apart as UNKNOWN.
    aggregate->mType = type == "aggr"   ? AGGREGATE_TYPE_AGGR
                       : type == "trad" ? AGGREGATE_TYPE_TRAD
                                        : AGGREGATE_TYPE_UNKNOWN;
    aggregate->mState = aggregate->keep(row.text("state"));
    aggregate->mRaidStatus = aggregate->keep(raidStatus);
    aggregate->mSizeTotal = row.number("size-total");
    aggregate->mSizeAvailable = row.number("size-available");
    // Integer division, so a remainder smaller than a block is not counted.
    aggregate->mNumberOfBlocks = aggregate->mSizeTotal / bytesPerBlock;
    aggregate->mConsumableBlocks = aggregate->mNumberOfBlocks;
    aggregate->mDataRedundancy = redundancy.data;
    aggregate->mPackageRedundancy = redundancy.package;
    aggregate->mNumRaidsInPlex = static_cast<uint16_t>(row.number("raid-groups-per-plex"));
    aggregate->mHealthState = conditionOf(row).healthState;
    aggregate->mExtentStatus = aggregate->newList();
    // Needs the list made just above and the state stored earlier, so it has to come after both.
    appendExtentStatus(aggregate->mExtentStatus, aggregate->mState, raidStatus);
    return aggregate;
}

} // namespace

// The listings carry the details anyway, so both getters always fill them in.
void getAggregateInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                      AggregateTypeEnum type, int /*keysOnly*/, VRKList aggregates)
{
    // Records are appended as they are built: a failure at a later row does not take back the ones
    // already in the caller's list.
    reporting(status, [&] {
        const char* typeName = type == AGGREGATE_TYPE_AGGR   ? "aggr"
                               : type == AGGREGATE_TYPE_TRAD ? "trad"
                                                             : nullptr;
        for (const Node& row :
             list(filer, aggregateListing, {{"uuid", uuid}, {"name", name}, {"type", typeName}}))
            append(aggregates, readAggregate(row));
    });
}

void getVolumeInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                   const char* aggregate, VolumeTypeEnum type, int /*details*/, VRKList volumes)
{
    reporting(status, [&] {
        const Arguments filters{
            {"uuid", uuid}, {"name", name}, {"containing-aggregate", aggregate}, {"type", nameOf(type)}};
        for (const Node& row : list(filer, volumeListing, filters)) {
            const Redundancy redundancy = redundancyOf(row);
            auto volume = newRecord<VolumeInfo>();
            volume->uuid = volume->keep(row.text("uuid"));
            volume->name = volume->keep(row.text("name"));
            volume->aggregate = volume->keep(row.text("containing-aggregate"));
            volume->type = volumeTypeNamed(row.text("type"));
            volume->isroot = row.flag("is-root");
            volume->state = volume->keep(row.text("state"));
            volume->raidstatus = volume->keep(row.text("raid-status"));
            volume->sizetotal = row.number("size-total");
            volume->sizeavailable = row.number("size-available");
            // The data figure is the plex count after clamping, so it is at least 1 and fits the
            // narrow type.
            volume->plexcount = static_cast<int8_t>(redundancy.data);
            volume->packageredundancy = redundancy.package;
            volume->percentreserve = static_cast<uint8_t>(row.number("percent-reserve"));
            volume->isunrecoverable = row.flag("is-unrecoverable");
            append(volumes, std::move(volume));
        }
    });
}

int isVolumeOnline(const Filer* filer, const char* volume, int isUUID, QUARNStatus* status)
{
    return reporting(status, [&] {
        // A null volume is answered without a request. Otherwise the state is part of the filter,
        // so an offline volume and an unknown one both give an empty listing and count as not
        // online.
        return volume &&
               !list(filer, volumeListing, {{isUUID ? "uuid" : "name", volume}, {"state", "online"}}).empty();
    });
}

// The name is reused for about a second through remembered, so callers that ask once per object do
// not cause a listing each time.
char* getRootVolumeName(QUARNStatus* status, const Filer* filer)
{
    const auto ask = [&]() -> std::string {
        const Rows rows = list(filer, volumeListing, {{"is-root", "true"}});
        // Thrown rather than returned as an empty name, so that the caller learns of it through
        // the status.
        if (rows.empty())
            throw Failure(fmt::format("{} has no root volume", filer->mHost));
        return rows.begin()->text("name");
    };
    return reporting(status, [&] { return newText(remembered(serverOf(filer), "root volume", ask)); });
}
