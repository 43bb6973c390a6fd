// Initiator groups and the LUNs mapped to them.
#include "domain.h"

namespace quarn::sim {
namespace {

constexpr const char* groupName = "initiator-group-name";

void checkLunMap(const Tables& tables, const Record& map)
{
    tables["igroups"].get(text(map, groupName));
    tables["luns"].get(text(map, "path"));
}

void deriveGroup(const Tables& tables, Record& group)
{
    Json initiators = Json::array();
    for (const Json& name : group["initiators"])
        initiators.push_back({{"initiator-name", name}});
    group["initiators"] = {{"initiator-info", std::move(initiators)}};

    Json maps = Json::array();
    for (const Record* map : tables["lun-maps"].where(groupName, text(group, groupName)))
        maps.push_back(pick(*map, {"path", "lun-id"}));
    group["lun-maps"] = {{"lun-map", std::move(maps)}};
}

Record setAlias(Tables& tables, const Record& arguments)
{
    const std::string name = requiredText(arguments, groupName);
    tables["igroups"].get(name);
    tables["igroups"].update({{groupName, name}}, {{"alias", requiredText(arguments, "alias")}});
    return {};
}

Record destroyGroup(Tables& tables, const Record& arguments)
{
    const std::string name = requiredText(arguments, groupName);
    tables["igroups"].get(name);
    if (!flag(arguments, "force") && !tables["lun-maps"].where(groupName, name).empty())
        throw Refusal(errors::inUse, "LUNs are mapped to the initiator group " + name);
    tables["lun-maps"].erase({{groupName, name}});
    tables["igroups"].erase({{groupName, name}});
    return {};
}

const TableSchema groups{
    .name = "igroups",
    .noun = "initiator group",
    .key = groupName,
    .required = {"initiator-group-type"},
    .optional = {"alias"},
    .defaults = {{"initiator-group-os-type", "linux"},
                 {"alua-enabled", false},
                 {"initiators", Json::array()}},
};

const TableSchema lunMaps{
    .name = "lun-maps",
    .required = {groupName, "path", "lun-id"},
    .check = checkLunMap,
};

const Listing groupListing{
    .request = "igroup-list-info",
    .container = "initiator-groups",
    .record = "initiator-group-info",
    .table = "igroups",
    .derive = deriveGroup,
};

const Registration registration({
    .tables = {groups, lunMaps},
    .listings = {groupListing},
    .commands =
        {
            {"igroup-set-alias", setAlias},
            {"igroup-destroy", destroyGroup},
        },
});

} // namespace
} // namespace quarn::sim
