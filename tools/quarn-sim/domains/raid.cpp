// Disks, and the plexes and RAID groups that follow from them and from the aggregates.
#include "domain.h"

#include <fmt/core.h>

#include <algorithm>

namespace quarn::sim {
namespace {

bool mentions(const Record& record, std::string_view condition)
{
    return text(record, "raid-status").find(condition) != std::string::npos;
}

std::string raidTypeOf(const Record& aggregate)
{
    const std::string status = text(aggregate, "raid-status");
    return status.substr(0, status.find(','));
}

std::string plexName(const Record& aggregate, int plex)
{
    return fmt::format("/{}/plex{}", text(aggregate, "name"), plex);
}

/// The AGGREGATE of /AGGREGATE/plexN/rgM.
std::string aggregateOf(const std::string& raidGroup)
{
    return raidGroup.empty() ? "" : raidGroup.substr(1, raidGroup.find('/', 1) - 1);
}

Record describeGroup(const Tables& tables, const Record& aggregate, const std::string& plex, int index)
{
    const std::string name = fmt::format("{}/rg{}", plex, index);
    const auto disks = tables["disks"].where("raid-group", name);
    const auto inState = [&](const char* state) {
        return std::ranges::count(disks, state, [](const Record* disk) { return text(*disk, "raid-state"); });
    };

    std::string status = raidTypeOf(aggregate);
    const int parityDisks = status == "raid_qz" ? 2 : status == "raid4" ? 1 : 0;
    if (inState("broken") + inState("reconstruction") > parityDisks)
        status += ", failed";
    else if (inState("broken") > 0)
        status += ", degraded";
    else if (inState("reconstruction") > 0)
        status += ", reconstruct";

    int64_t physicalSpace = 0;
    for (const Record* disk : disks)
        physicalSpace += number(*disk, "physical-space");
    return {{"name", name},
            {"plex", plex},
            {"state", aggregate["state"]},
            {"raid-status", status},
            {"disk-count", disks.size()},
            {"physical-space", physicalSpace},
            {"size-total", number(aggregate, "size-total") / number(aggregate, "raid-groups-per-plex")}};
}

std::vector<Record> groupsOf(const Tables& tables, const Record& aggregate, int plex)
{
    std::vector<Record> groups;
    for (int index = 0; index < number(aggregate, "raid-groups-per-plex"); ++index)
        groups.push_back(describeGroup(tables, aggregate, plexName(aggregate, plex), index));
    return groups;
}

std::vector<Record> listGroups(const Tables& tables)
{
    std::vector<Record> groups;
    for (const Record& aggregate : tables["aggregates"].records())
        for (int plex = 0; plex < number(aggregate, "plex-count"); ++plex)
            std::ranges::move(groupsOf(tables, aggregate, plex), std::back_inserter(groups));
    return groups;
}

Record describePlex(const Tables& tables, const Record& aggregate, int index)
{
    const std::vector<Record> groups = groupsOf(tables, aggregate, index);
    std::string status = raidTypeOf(aggregate);
    for (const std::string condition : {"failed", "degraded", "reconstruct"})
        if (std::ranges::any_of(groups, [&](const Record& group) { return mentions(group, condition); }))
            status += ", " + condition;

    Json names = Json::array();
    for (const Record& group : groups)
        names.push_back(group["name"]);
    return {{"name", plexName(aggregate, index)},    {"aggregate-uuid", aggregate["uuid"]},
            {"state", aggregate["state"]},           {"raid-status", status},
            {"size-total", aggregate["size-total"]}, {"raid-groups", {{"raid-group", names}}}};
}

std::vector<Record> listPlexes(const Tables& tables)
{
    std::vector<Record> plexes;
    for (const Record& aggregate : tables["aggregates"].records())
        for (int plex = 0; plex < number(aggregate, "plex-count"); ++plex)
            plexes.push_back(describePlex(tables, aggregate, plex));
    return plexes;
}

void checkDisk(const Tables& tables, const Record& disk)
{
    const std::string name = text(disk, "raid-group");
    if (name.empty())
        return;
    const Record& aggregate = tables["aggregates"].get(aggregateOf(name));
    for (int plex = 0; plex < number(aggregate, "plex-count"); ++plex)
        for (const Record& group : groupsOf(tables, aggregate, plex))
            if (group["name"] == name)
                return;
    throw Refusal(errors::noSuchObject, "No such RAID group: " + name);
}

void deriveDisk(const Tables& tables, Record& disk)
{
    const std::string name = text(disk, "name");
    disk.emplace("serial-number",
                 fmt::format("D{}-{}", text(tables["system-info"].only(), "system-id"), name));
    disk.emplace("disk-uid", "uid:" + name);
    if (const Record* aggregate = tables["aggregates"].find(aggregateOf(text(disk, "raid-group"))))
        disk["aggregate-uuid"] = aggregate->at("uuid");
}

const TableSchema disks{
    .name = "disks",
    .noun = "disk",
    .key = "name",
    .optional = {"raid-group", "serial-number", "disk-uid"},
    .defaults = {{"raid-state", "present"},
                 {"physical-space", 1LL << 40},
                 {"disk-type", "sas"},
                 {"rpm", 10000},
                 {"vendor-id", "MORVEX"},
                 {"disk-model", "QD-10K"},
                 {"firmware-revision", "Q104"}},
    .check = checkDisk,
};

const Listing diskListing{
    .request = "disk-list-info",
    .container = "disks",
    .record = "disk-info",
    .table = "disks",
    .derive = deriveDisk,
};

const Listing plexListing{
    .request = "plex-list-info",
    .container = "plexes",
    .record = "plex-info",
    .rows = listPlexes,
};

const Listing groupListing{
    .request = "raid-group-list-info",
    .container = "raid-groups",
    .record = "raid-group-info",
    .rows = listGroups,
};

const Registration registration({
    .tables = {disks},
    .listings = {diskListing, plexListing, groupListing},
});

} // namespace
} // namespace quarn::sim
