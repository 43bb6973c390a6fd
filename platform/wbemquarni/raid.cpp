#include "wbemquarni/raid.h"

#include "condition.h"
#include "listings.h"
#include "record.h"

#include <fmt/format.h>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(PlexInfo, freePlex, freePlexInfo)
QUARN_DEFINE_RECORD(RAIDInfo, freeRAIDInfo, freeRAIDInfoList)

namespace {

/// What plexes and RAID groups have in common.
template <class Record>
std::unique_ptr<Stored<Record>> readExtent(const Node& row)
{
    const Condition condition = conditionOf(row);
    auto extent = newRecord<Record>();
    extent->mName = extent->keep(row.text("name"));
    extent->mExtentStatus = condition.extentStatus;
    extent->mHealthState = condition.healthState;
    extent->mPackageRedundancy = parityDisksOf(row.text("raid-status"));
    return extent;
}

std::unique_ptr<Stored<RAIDInfo>> readGroup(const Node& row)
{
    auto group = readExtent<RAIDInfo>(row);
    group->mExtentStripeLength = static_cast<uint16_t>(row.number("disk-count"));
    group->mNumberOfBlocks = row.number("physical-space") / bytesPerBlock;
    group->mConsumableBlocks = row.number("size-total") / bytesPerBlock;
    return group;
}

/// An element of the record of that name, as a new text; null when either is missing.
char* elementOf(const Filer* filer, const Listing& listing, const char* name, const char* element)
{
    if (!name)
        return nullptr;
    const Rows rows = list(filer, listing, {{"name", name}});
    const char* text = rows.empty() ? nullptr : rows.begin()->optionalText(element);
    return text ? newText(text) : nullptr;
}

} // namespace

void getPlexInfo(QUARNStatus* status, const Filer* filer, const char* name, const char* aggregateUUID,
                 const char* raidGroup, VRKList plexes)
{
    reporting(status, [&] {
        const Arguments filters{{"name", name}, {"aggregate-uuid", aggregateUUID}, {"raid-group", raidGroup}};
        for (const Node& row : list(filer, plexListing, filters)) {
            auto plex = readExtent<PlexInfo>(row);
            plex->mNumRaidsInPlex = static_cast<uint16_t>(row.records("raid-groups").size());
            plex->mNumberOfBlocks = row.number("size-total") / bytesPerBlock;
            append(plexes, std::move(plex));
        }
    });
}

char* getAggregateUUIDFromPlexName(QUARNStatus* status, const Filer* filer, const char* plex)
{
    return reporting(status, [&] { return elementOf(filer, plexListing, plex, "aggregate-uuid"); });
}

void getAllRAIDInfo(QUARNStatus* status, const Filer* filer, const char* plex, VRKList groups)
{
    reporting(status, [&] {
        for (const Node& row : list(filer, raidGroupListing, {{"plex", plex}}))
            append(groups, readGroup(row));
    });
}

RAIDInfo* getRAIDInfo(QUARNStatus* status, const Filer* filer, const char* name, int minimal)
{
    return reporting(status, [&]() -> RAIDInfo* {
        if (!name)
            throw Failure("No RAID group was named");
        if (minimal) {
            auto group = newRecord<RAIDInfo>();
            group->mName = group->keep(name);
            return group.release();
        }
        const Rows rows = list(filer, raidGroupListing, {{"name", name}});
        if (rows.empty())
            throw Failure(fmt::format("{} has no RAID group {}", filer->mHost, name));
        return readGroup(*rows.begin()).release();
    });
}

int doesRAIDExist(QUARNStatus* status, const Filer* filer, const char* name)
{
    return reporting(status, [&] {
        return name && !list(filer, raidGroupListing, {{"name", name}}).empty();
    });
}

char* getRAIDFromDiskName(QUARNStatus* status, const Filer* filer, const char* disk)
{
    return reporting(status, [&] { return elementOf(filer, diskListing, disk, "raid-group"); });
}

void getExtentStatusStates(QUARNStatus* status, const char* state, const char* raidStatus, VRKList values)
{
    reporting(status, [&] { appendExtentStatus(values, state ? state : "", raidStatus ? raidStatus : ""); });
}
