#include "wbemquarni/spare.h"

#include "listings.h"
#include "record.h"

#include <algorithm>
#include <map>

using namespace quarn::storage;

QUARN_DEFINE_RECORD(SpareDiskPool, freeSpareDiskPool, freeSpareDiskPools)

void sortSpareDisksIntoEligiblePools(const Filer* filer, uint16_t parityDisks, int mirrored, int, int, int,
                                     unsigned* raidSize, VRKList pools, QUARNStatus* status)
{
    reporting(status, [&] {
        std::map<std::pair<std::string, uint64_t>, unsigned> sparesByKind;
        for (const Node& row : list(filer, diskListing, {{"raid-state", "spare"}}))
            ++sparesByKind[{row.text("disk-type"), row.number("physical-space")}];

        *raidSize = 0;
        for (const auto& [kind, spares] : sparesByKind) {
            const unsigned groupSize = mirrored ? spares / 2 : spares;
            if (groupSize <= parityDisks)
                continue;
            auto pool = newRecord<SpareDiskPool>();
            pool->mDataDisksPerRAID = groupSize - parityDisks;
            pool->mDiskSize = kind.second;
            append(pools, std::move(pool));
            *raidSize = std::max(*raidSize, groupSize);
        }
    });
}
