// Aggregates, volumes, LUNs and disks.
#include "domain.h"

namespace quarn::sim {
namespace {

bool isTraditional(const Record& aggregate)
{
    return text(aggregate, "type") == "trad";
}

/// The VOLUME of /vol/VOLUME/NAME; empty for a path of another form.
std::string volumeOf(const std::string& lunPath)
{
    constexpr std::string_view prefix = "/vol/";
    const size_t end = lunPath.find('/', prefix.size());
    if (!lunPath.starts_with(prefix) || end == std::string::npos)
        return {};
    return lunPath.substr(prefix.size(), end - prefix.size());
}

void checkVolume(const Tables& tables, const Record& volume)
{
    const Record& aggregate = tables["aggregates"].get(text(volume, "containing-aggregate"));
    if (isTraditional(aggregate) && !matches(volume, pick(aggregate, {"name", "uuid"})))
        throw Refusal(errors::invalidArgument, "A traditional volume has the name and uuid of its aggregate");
}

void checkLun(const Tables& tables, const Record& lun)
{
    const std::string volume = volumeOf(text(lun, "path"));
    if (volume.empty())
        throw Refusal(errors::invalidArgument, "The path of a LUN is /vol/VOLUME/NAME");
    tables["volumes"].get(volume);
    if (lun.contains("clone-parent"))
        tables["luns"].get(text(lun, "clone-parent"));
}

void deriveVolume(const Tables& tables, Record& volume)
{
    const Record* aggregate = tables["aggregates"].find(text(volume, "containing-aggregate"));
    volume["type"] = aggregate && isTraditional(*aggregate) ? "trad" : "varn";
    if (aggregate)
        volume.update(pick(*aggregate, {"raid-status", "plex-count"}));
}

void deriveLun(const Tables& tables, Record& lun)
{
    const std::string path = text(lun, "path");
    lun["volume"] = volumeOf(path);
    lun["mapped"] = !tables["lun-maps"].where("path", path).empty();
}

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

const TableSchema luns{
    .name = "luns",
    .noun = "LUN",
    .key = "path",
    .required = {"serial-number"},
    .optional = {"clone-parent"},
    .defaults = {{"size", 1LL << 30}, {"block-size", 512}, {"online", true}, {"read-only", false}},
    .check = checkLun,
};

const TableSchema disks{
    .name = "disks",
    .noun = "disk",
    .key = "name",
    .defaults = {{"raid-state", "present"}},
};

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

const Listing diskListing{
    .request = "disk-list-info",
    .container = "disks",
    .record = "disk-info",
    .table = "disks",
};

const Registration registration({
    .tables = {aggregates, volumes, luns, disks},
    .listings = {aggregateListing, volumeListing, lunListing, diskListing},
});

} // namespace
} // namespace quarn::sim
