// Aggregates, volumes, LUNs and snapshots.
#include "domain.h"
#include "lun_path.h"

#include <algorithm>

namespace quarn::sim {
namespace {

bool isTraditional(const Record& aggregate)
{
    return text(aggregate, "type") == "trad";
}

void checkVolume(const Tables& tables, const Record& volume)
{
    const Record& aggregate = tables["aggregates"].get(text(volume, "containing-aggregate"));
    // Only the two picked fields are compared. If the traditional aggregate is t1 with uuid u1,
    // its volume must be t1 with uuid u1 as well.
    if (isTraditional(aggregate) && !matches(volume, pick(aggregate, {"name", "uuid"})))
        throw Refusal(errors::invalidArgument, "A traditional volume has the name and uuid of its aggregate");
}

// The same name may occur in several volumes, so a snapshot is identified by both.
size_t countSnapshots(const Tables& tables, const std::string& volume, const std::string& name)
{
    return static_cast<size_t>(
        std::ranges::count(tables["snapshots"].where("volume", volume), name,
                           [](const Record* snapshot) { return text(*snapshot, "name"); }));
}

void checkSnapshot(const Tables& tables, const Record& snapshot)
{
    // The result is not used; the lookup is there to refuse a snapshot whose volume does not
    // exist.
    tables["volumes"].get(text(snapshot, "volume"));
    // One match is allowed, being the snapshot under check. This relies on the record already
    // being in the table when the check runs.
    if (countSnapshots(tables, text(snapshot, "volume"), text(snapshot, "name")) > 1)
        throw Refusal(errors::alreadyExists, "The snapshot " + text(snapshot, "name") + " already exists");
}

void checkLun(const Tables& tables, const Record& lun)
{
    // "/vol/vol1/lun0" gives "vol1"; an empty result means that the path does not have this form.
    const std::string volume = volumeOf(text(lun, "path"));
    if (volume.empty())
        throw Refusal(errors::invalidArgument, "The path of a LUN is /vol/VOLUME/NAME");
    tables["volumes"].get(volume);
    // The parent is given by its path, the key of this table. A LUN that is not a clone lacks the
    // field and skips the lookup.
    if (lun.contains("clone-parent"))
        tables["luns"].get(text(lun, "clone-parent"));
    // The snapshot is looked for in the volume of the LUN itself, so one of the same name
    // elsewhere does not count.
    if (lun.contains("backing-snapshot") &&
        countSnapshots(tables, volume, text(lun, "backing-snapshot")) == 0)
        throw Refusal(errors::noSuchObject, "No such snapshot: " + text(lun, "backing-snapshot"));
}

void deriveVolume(const Tables& tables, Record& volume)
{
    // Uses find and not get, so a volume without its aggregate can still be listed: it gets the
    // type "varn" and neither of the RAID fields.
    const Record* aggregate = tables["aggregates"].find(text(volume, "containing-aggregate"));
    volume["type"] = aggregate && isTraditional(*aggregate) ? "trad" : "varn";
    if (aggregate)
        volume.update(pick(*aggregate, {"raid-status", "plex-count"}));
}

void deriveLun(const Tables& tables, Record& lun)
{
    const std::string path = text(lun, "path");
    lun["volume"] = volumeOf(path);
    // Derived and not stored, so it follows the maps without anyone having to update the LUN. One
    // map is enough.
    lun["mapped"] = !tables["lun-maps"].where("path", path).empty();
}

void deriveSnapshot(const Tables& tables, Record& snapshot)
{
    const std::string volumeName = text(snapshot, "volume");
    // A copy, because deriveVolume writes to its argument and the tables are read-only here. The
    // type is not among the stored fields of a volume, so it must be derived before it can be
    // passed on.
    Record volume = tables["volumes"].get(volumeName);
    deriveVolume(tables, volume);
    snapshot["volume-uuid"] = volume["uuid"];
    snapshot["volume-type"] = volume["type"];
}

// By default half of the space is available, 1 << 39 of 1 << 40. The LL matters: such a shift does
// not fit a 32-bit int.
const TableSchema aggregates{
    .name = "aggregates",
    .noun = "aggregate",
    .key = "name",
    .required = {"uuid"},
    .defaults = {{"type", "aggr"},
                 {"state", "online"},
                 {"raid-status", "raid_qz"},
                 {"plex-count", 1},
                 {"raid-groups-per-plex", 1},
                 {"size-total", 1LL << 40},
                 {"size-available", 1LL << 39}},
};

// The type is absent on purpose, as deriveVolume sets it from the aggregate. At the default sizes,
// sixteen volumes add up to one aggregate.
const TableSchema volumes{
    .name = "volumes",
    .noun = "volume",
    .key = "name",
    .required = {"uuid", "containing-aggregate"},
    .defaults = {{"state", "online"},
                 {"is-root", false},
                 {"is-unrecoverable", false},
                 {"percent-reserve", 5},
                 {"size-total", 1LL << 36},
                 {"size-available", 1LL << 35}},
    .check = checkVolume,
};

// The optional fields have no defaults, so checkLun can tell from their presence whether they were
// given. The default size is 2,097,152 blocks of 512.
const TableSchema luns{
    .name = "luns",
    .noun = "LUN",
    .key = "path",
    .required = {"serial-number"},
    .optional = {"clone-parent", "backing-snapshot"},
    .defaults = {{"size", 1LL << 30}, {"block-size", 512}, {"online", true}, {"read-only", false}},
    .check = checkLun,
};

// Has no key, because a name is unique only within its volume; checkSnapshot enforces that.
const TableSchema snapshots{
    .name = "snapshots",
    .noun = "snapshot",
    .required = {"volume", "name"},
    .defaults = {{"creation-time", 1'700'000'000}, {"size", 1LL << 20}},
    .check = checkSnapshot,
};

// Without a derive function the records are sent as they are stored.
const Listing aggregateListing{
    .request = "aggr-list-info",
    .container = "aggregates",
    .record = "aggr-info",
    .table = "aggregates",
};

const Listing volumeListing{
    .request = "volume-list-info",
    .container = "volumes",
    .record = "volume-info",
    .table = "volumes",
    .derive = deriveVolume,
};

const Listing lunListing{
    .request = "lun-list-info",
    .container = "luns",
    .record = "lun-info",
    .table = "luns",
    .derive = deriveLun,
};

const Listing snapshotListing{
    .request = "snapshot-list-info",
    .container = "snapshots",
    .record = "snapshot-info",
    .table = "snapshots",
    .derive = deriveSnapshot,
};

// Exists for the effect of its constructor, which runs at start-up. It must stay below the schemas
// and listings it copies, since objects within a file are initialised in the order of their
// definition.
const Registration registration({
    .tables = {aggregates, volumes, luns, snapshots},
    .listings = {aggregateListing, volumeListing, lunListing, snapshotListing},
});

} // namespace
} // namespace quarn::sim
