// Moving LUNs, and the clones and splits in progress. Each advances by its step when its status is asked for.
#include "domain.h"
#include "lun_path.h"

#include <algorithm>

namespace quarn::sim {
namespace {

constexpr int notSplitting = 9048;

Record moveLun(Tables& tables, const Record& arguments)
{
    const std::string path = requiredText(arguments, "path");
    const std::string newPath = requiredText(arguments, "new-path");
    tables["luns"].get(path);
    if (volumeOf(newPath) != volumeOf(path))
        throw Refusal(errors::invalidArgument, "A LUN cannot leave its volume");
    if (tables["luns"].find(newPath))
        throw Refusal(errors::alreadyExists, "The LUN " + newPath + " already exists");

    constexpr std::pair<const char*, const char*> references[] = {
        {"luns", "path"},     {"luns", "clone-parent"}, {"lun-maps", "path"},
        {"clones", "source"}, {"clone-splits", "path"},
    };
    for (const auto& [table, element] : references)
        tables[table].update({{element, path}}, {{element, newPath}});
    return {};
}

// Clones

const Record& cloneNamedIn(const Tables& tables, const Record& arguments)
{
    const Json::json_pointer where("/clone-id/clone-id-info");
    const Record id = arguments.contains(where) ? arguments[where] : Record::object();
    const Record& clone = tables["clones"].get(requiredText(id, "clone-op-id"));
    const std::string uuid = requiredText(id, "volume-uuid");
    if (text(tables["volumes"].get(volumeOf(text(clone, "destination"))), "uuid") != uuid)
        throw Refusal(errors::noSuchObject, "No such clone operation in the volume " + uuid);
    return clone;
}

void advanceClone(Tables& tables, Record& clone)
{
    const int64_t percent = std::min<int64_t>(number(clone, "percent-done") + number(clone, "step"), 100);
    if (percent < 100) {
        clone["percent-done"] = percent;
    } else if (clone.contains("reason")) {
        clone["clone-state"] = "failed";
    } else {
        Record lun = pick(tables["luns"].get(text(clone, "source")), {"size", "block-size"});
        lun.update({{"path", clone["destination"]}, {"serial-number", clone["serial-number"]}});
        tables["luns"].insert(lun);
        clone.update({{"clone-state", "completed"}, {"percent-done", 100}});
    }
    tables["clones"].update(pick(clone, {"clone-op-id"}), clone);
}

Record cloneStatus(Tables& tables, const Record& arguments)
{
    Record clone = cloneNamedIn(tables, arguments);
    if (clone["clone-state"] == "running")
        advanceClone(tables, clone);
    if (clone["clone-state"] != "failed")
        clone.erase("reason");
    return {{"status", {{"ops-info", pick(clone, {"clone-state", "percent-done", "reason"})}}}};
}

Record clearClone(Tables& tables, const Record& arguments)
{
    const Record& clone = cloneNamedIn(tables, arguments);
    if (clone["clone-state"] == "running")
        throw Refusal(errors::inUse, "The clone operation is still running");
    tables["clones"].erase(clone);
    return {};
}

// Splits. One that has finished stays in its table, with the snapshot it let go of, until that is deleted.

bool hasFinished(const Record& split)
{
    return number(split, "blocks-completed") >= number(split, "blocks-total");
}

Record splitStatus(Tables& tables, const Record& arguments)
{
    const std::string path = requiredText(arguments, "path");
    const Record& lun = tables["luns"].get(path);
    const Record* running = tables["clone-splits"].find(path);
    if (!running || hasFinished(*running))
        throw Refusal(notSplitting, "The LUN " + path + " is not being split");

    Record split = *running;
    split["blocks-completed"] =
        std::min(number(split, "blocks-completed") + number(split, "step"), number(split, "blocks-total"));
    if (hasFinished(split)) {
        split.update(pick(lun, {"backing-snapshot"}));
        tables["luns"].update({{"path", path}}, {{"clone-parent", nullptr}, {"backing-snapshot", nullptr}});
    }
    tables["clone-splits"].update({{"path", path}}, split);
    return {
        {"clone-status", {{"clone-status-info", pick(split, {"path", "blocks-completed", "blocks-total"})}}}};
}

Record deleteBackingSnapshot(Tables& tables, const Record& arguments)
{
    const std::string path = requiredText(arguments, "path");
    if (tables["luns"].get(path).contains("backing-snapshot"))
        throw Refusal(errors::inUse, "The LUN " + path + " still needs its backing snapshot");
    const Record* split = tables["clone-splits"].find(path);
    if (!split)
        return {};

    const std::string volume = volumeOf(path);
    const std::string snapshot = text(*split, "backing-snapshot");
    const auto isInVolume = [&](const Record* lun) { return volumeOf(text(*lun, "path")) == volume; };
    if (std::ranges::none_of(tables["luns"].where("backing-snapshot", snapshot), isInVolume))
        tables["snapshots"].erase({{"volume", volume}, {"name", snapshot}});
    tables["clone-splits"].erase(*split);
    return {};
}

const TableSchema clones{
    .name = "clones",
    .noun = "clone operation",
    .key = "clone-op-id",
    .required = {"source", "destination", "serial-number"},
    .optional = {"reason"},
    .defaults = {{"clone-state", "running"}, {"percent-done", 0}, {"step", 25}},
    .check = [](const Tables& tables, const Record& clone) { tables["luns"].get(text(clone, "source")); },
};

const TableSchema splits{
    .name = "clone-splits",
    .noun = "split",
    .key = "path",
    .optional = {"backing-snapshot"},
    .defaults = {{"blocks-completed", 0}, {"blocks-total", 1000}, {"step", 250}},
    .check = [](const Tables& tables, const Record& split) { tables["luns"].get(text(split, "path")); },
};

const Registration registration({
    .tables = {clones, splits},
    .commands = {{"lun-move", moveLun},
                 {"clone-list-status", cloneStatus},
                 {"clone-clear", clearClone},
                 {"lun-clone-split-status-list-info", splitStatus},
                 {"lun-delete-backing-snapshot", deleteBackingSnapshot}},
});

} // namespace
} // namespace quarn::sim
