// Volumes as file systems: their use, their going offline, and their destruction.
#include "domain.h"

#include <algorithm>
#include <ctime>

namespace quarn::sim {
namespace {

void checkVolumeExists(const Tables& tables, const Record& record)
{
    tables["volumes"].get(text(record, "volume"));
}

const TableSchema fileSystems{
    .name = "file-systems",
    .noun = "file system",
    .key = "volume",
    .defaults = {{"case-sensitive", true}, {"block-size", 4096}, {"open-files", 0}},
    .check = checkVolumeExists,
};

const TableSchema offlineRequests{
    .name = "offline-requests",
    .noun = "request to go offline",
    .key = "volume",
    .required = {"deadline"}, // Seconds since 1970.
    .check = checkVolumeExists,
};

/// A volume needs a record only where it departs from the defaults.
const Record& fileSystemOf(const Tables& tables, const std::string& volume)
{
    const Record* own = tables["file-systems"].find(volume);
    return own ? *own : fileSystems.defaults;
}

bool isInUse(const Tables& tables, const std::string& volume)
{
    const auto liesInVolume = [prefix = "/vol/" + volume + "/"](const Record& map) {
        return text(map, "path").starts_with(prefix);
    };
    return number(fileSystemOf(tables, volume), "open-files") > 0 ||
           std::ranges::any_of(tables["lun-maps"].records(), liesInVolume);
}

void deriveFileSystem(const Tables& tables, Record& volume)
{
    volume = pick(volume, {"name", "uuid", "state", "size-total", "size-available"});
    volume.update(pick(fileSystemOf(tables, text(volume, "name")), {"case-sensitive", "block-size"}));
}

// A name may pass to another volume between two requests; a UUID cannot.
const Record& volumeIn(const Tables& tables, const Record& arguments)
{
    const std::string uuid = requiredText(arguments, "uuid");
    const auto found = tables["volumes"].where("uuid", uuid);
    if (found.empty())
        throw Refusal(errors::noSuchObject, "No such volume: " + uuid);
    return *found.front();
}

Record getVolumeStatus(const Tables& tables, const Record& arguments)
{
    const Record& volume = volumeIn(tables, arguments);
    const std::string state = text(volume, "state");
    const std::string name = text(volume, "name");
    return {{"state", state},
            {"in-use", state == "online" && isInUse(tables, name)},
            {"going-offline", !tables["offline-requests"].where("volume", name).empty()}};
}

void refuseRoot(const Record& volume, const std::string& action)
{
    if (flag(volume, "is-root"))
        throw Refusal(errors::inUse, "The root volume " + text(volume, "name") + " cannot be " + action);
}

Record requestOffline(Tables& tables, const Record& arguments)
{
    const Record& volume = volumeIn(tables, arguments);
    refuseRoot(volume, "taken offline");
    const int64_t minutes = number(arguments, "wait-minutes");
    if (minutes < 0 || minutes > UINT32_MAX)
        throw Refusal(errors::invalidArgument, "wait-minutes is out of range");
    const std::string name = text(volume, "name");
    tables["offline-requests"].erase({{"volume", name}});
    tables["offline-requests"].insert({{"volume", name}, {"deadline", std::time(nullptr) + minutes * 60}});
    return {};
}

std::vector<std::string> readyToGoOffline(const Tables& tables)
{
    std::vector<std::string> volumes;
    for (const Record& request : tables["offline-requests"].records())
        if (number(request, "deadline") <= std::time(nullptr) || !isInUse(tables, text(request, "volume")))
            volumes.push_back(text(request, "volume"));
    return volumes;
}

const Process goingOffline{
    .isDue = [](const Tables& tables) { return !readyToGoOffline(tables).empty(); },
    .advance =
        [](Tables& tables) {
            for (const std::string& volume : readyToGoOffline(tables)) {
                tables["volumes"].update({{"name", volume}}, {{"state", "offline"}});
                tables["offline-requests"].erase({{"volume", volume}});
            }
        },
};

/// A clone in another volume outlives its parent.
void detachClones(Tables& tables, const std::string& volume)
{
    std::vector<std::string> parents;
    for (const Record& lun : tables["luns"].records())
        if (text(lun, "clone-parent").starts_with("/vol/" + volume + "/"))
            parents.push_back(text(lun, "clone-parent"));
    for (const std::string& parent : parents)
        tables["luns"].update({{"clone-parent", parent}}, {{"clone-parent", nullptr}});
}

/// A traditional volume takes its aggregate with it, whose disks become spares.
void releaseSpace(Tables& tables, const Record& volume)
{
    const std::string name = text(volume, "containing-aggregate");
    const Record aggregate = tables["aggregates"].get(name);
    if (text(aggregate, "type") != "trad") {
        const int64_t available = number(aggregate, "size-available") + number(volume, "size-total");
        tables["aggregates"].update(
            {{"name", name}}, {{"size-available", std::min(available, number(aggregate, "size-total"))}});
        return;
    }
    for (const Record& disk : std::deque(tables["disks"].records())) {
        if (!text(disk, "raid-group").starts_with("/" + name + "/"))
            continue;
        const char* state = text(disk, "raid-state") == "broken" ? "broken" : "spare";
        tables["disks"].update(pick(disk, {"name"}), {{"raid-group", nullptr}, {"raid-state", state}});
    }
    tables["aggregates"].erase({{"name", name}});
}

Record destroyVolume(Tables& tables, const Record& arguments)
{
    const Record volume = volumeIn(tables, arguments);
    const std::string name = text(volume, "name");
    refuseRoot(volume, "destroyed");
    if (text(volume, "state") != "offline")
        throw Refusal(errors::inUse, "The volume " + name + " is not offline");
    detachClones(tables, name);
    releaseSpace(tables, volume);
    tables["volumes"].erase({{"name", name}});
    tables.eraseOrphans();
    return {};
}

const Listing fileSystemListing{
    .request = "file-system-list-info",
    .container = "file-systems",
    .record = "file-system-info",
    .table = "volumes",
    .derive = deriveFileSystem,
};

const Registration registration({
    .tables = {fileSystems, offlineRequests},
    .listings = {fileSystemListing},
    .queries = {{"volume-status", getVolumeStatus}},
    .commands =
        {
            {"volume-offline", requestOffline},
            {"volume-destroy", destroyVolume},
        },
    .processes = {goingOffline},
});

} // namespace
} // namespace quarn::sim
