// The listings that more than one getter reads.
#pragma once

#include "exchange.h"
#include "wbemquarni/volume.h"

namespace quarn::storage {

constexpr Listing aggregateListing{"aggr-list-info", "aggregates"};
constexpr Listing volumeListing{"volume-list-info", "volumes"};
// The LUNs have a memory of their own within a request (request_memory.h).
constexpr Listing lunListing{"lun-list-info", "luns", Caching::Allowed, Reading::EachTime};
constexpr Listing diskListing{"disk-list-info", "disks"};
constexpr Listing plexListing{"plex-list-info", "plexes"};
constexpr Listing raidGroupListing{"raid-group-list-info", "raid-groups"};
constexpr Listing snapshotListing{"snapshot-list-info", "snapshots"};
constexpr Listing igroupListing{"igroup-list-info", "initiator-groups"};

struct Redundancy {
    uint16_t data;    ///< Whole copies of the data.
    uint16_t package; ///< Disks that may fail, whichever they are.

    bool operator==(const Redundancy&) const = default;
};

/// Of a record with a "raid-status" and a "plex-count".
Redundancy redundancyOf(const Node& record);

/// As a filter: null for every type.
const char* nameOf(VolumeTypeEnum type);

} // namespace quarn::storage
