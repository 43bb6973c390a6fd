#include "wbemquarni/volume.h"

#include "listings.h"
#include "record.h"

#include <algorithm>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(AggregateInfo, freeAggregate, freeAggregateInfo)
QUARN_DEFINE_RECORD(VolumeInfo, freeVolume, freeVolumeInfo)

Redundancy quarn::storage::redundancyOf(const Node& record)
{
    const std::string_view status = record.text("raid-status");
    const int parityDisks = status.starts_with("raid_qz") ? 2 : status.starts_with("raid4") ? 1 : 0;
    const int plexes = static_cast<int>(std::clamp<uint64_t>(record.number("plex-count"), 1, INT8_MAX));
    const int soundPlexes = status.find("mirror degraded") == status.npos ? plexes : std::max(plexes - 1, 1);
    // Data is lost only when every sound plex has lost one disk more than it has parity for.
    return {static_cast<uint16_t>(plexes), static_cast<uint16_t>(soundPlexes * (parityDisks + 1) - 1)};
}

void getAggregateInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                      AggregateTypeEnum type, int /*keysOnly*/, VRKList aggregates)
{
    reporting(status, [&] {
        const char* typeName = type == AGGREGATE_TYPE_AGGR   ? "aggr"
                               : type == AGGREGATE_TYPE_TRAD ? "trad"
                                                             : nullptr;
        for (const Node& row :
             list(filer, aggregateListing, {{"uuid", uuid}, {"name", name}, {"type", typeName}})) {
            auto aggregate = newRecord<AggregateInfo>();
            aggregate->mName = aggregate->keep(row.optionalText("name"));
            aggregate->mUUID = aggregate->keep(row.text("uuid"));
            append(aggregates, std::move(aggregate));
        }
    });
}

// The listing carries the details anyway, so they are always filled in.
void getVolumeInfo(QUARNStatus* status, const Filer* filer, const char* uuid, const char* name,
                   const char* aggregate, VolumeTypeEnum type, int /*details*/, VRKList volumes)
{
    reporting(status, [&] {
        const char* typeName = type == VOLUME_TYPE_VARN   ? "varn"
                               : type == VOLUME_TYPE_TRAD ? "trad"
                                                          : nullptr;
        const Arguments filters{
            {"uuid", uuid}, {"name", name}, {"containing-aggregate", aggregate}, {"type", typeName}};
        for (const Node& row : list(filer, volumeListing, filters)) {
            const Redundancy redundancy = redundancyOf(row);
            auto volume = newRecord<VolumeInfo>();
            volume->uuid = volume->keep(row.text("uuid"));
            volume->name = volume->keep(row.text("name"));
            volume->aggregate = volume->keep(row.text("containing-aggregate"));
            volume->type = std::string_view(row.text("type")) == "trad" ? VOLUME_TYPE_TRAD : VOLUME_TYPE_VARN;
            volume->isroot = row.flag("is-root");
            volume->state = volume->keep(row.text("state"));
            volume->raidstatus = volume->keep(row.text("raid-status"));
            volume->sizetotal = row.number("size-total");
            volume->sizeavailable = row.number("size-available");
            volume->plexcount = static_cast<int8_t>(redundancy.data);
            volume->packageredundancy = redundancy.package;
            volume->percentreserve = static_cast<uint8_t>(row.number("percent-reserve"));
            volume->isunrecoverable = row.flag("is-unrecoverable");
            append(volumes, std::move(volume));
        }
    });
}
