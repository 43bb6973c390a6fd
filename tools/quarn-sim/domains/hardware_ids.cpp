// Making initiator groups and changing their members. The groups' table is in masking.cpp.
#include "domain.h"

#include <algorithm>
#include <set>

namespace quarn::sim {
namespace {

constexpr const char* groupName = "initiator-group-name";

/// Those that every system has, and any other that the lab gives a group.
std::set<std::string> osTypes(const Tables& tables)
{
    std::set<std::string> types{"aix", "default", "hpux", "linux", "solaris", "windows"};
    for (const Record& group : tables["igroups"].records())
        types.insert(text(group, "initiator-group-os-type"));
    return types;
}

std::vector<Record> osTypeRows(const Tables& tables)
{
    std::vector<Record> rows;
    for (const std::string& type : osTypes(tables))
        rows.push_back({{"os-type", type}});
    return rows;
}

Record createGroup(Tables& tables, const Record& arguments)
{
    const std::string type = requiredText(arguments, "initiator-group-type");
    if (type != "fcp" && type != "iscsi")
        throw Refusal(errors::invalidArgument, "No such initiator group type: " + type);
    const std::string os = arguments.contains("os-type") ? text(arguments, "os-type") : "default";
    if (!osTypes(tables).contains(os))
        throw Refusal(errors::invalidArgument, "No such OS type: " + os);
    tables["igroups"].insert({{groupName, requiredText(arguments, groupName)},
                              {"initiator-group-type", type},
                              {"initiator-group-os-type", os}});
    return {};
}

/// The members of the group that a request names, and the initiator it is about.
struct Membership {
    Membership(const Tables& tables, const Record& arguments)
        : group(requiredText(arguments, groupName)), initiator(requiredText(arguments, "initiator")),
          members(tables["igroups"].get(group).at("initiators").get<std::vector<std::string>>())
    {
    }

    Record store(Tables& tables) const
    {
        tables["igroups"].update({{groupName, group}}, {{"initiators", members}});
        return {};
    }

    std::string group;
    std::string initiator;
    std::vector<std::string> members;
};

Record addMember(Tables& tables, const Record& arguments)
{
    Membership change(tables, arguments);
    if (std::ranges::count(change.members, change.initiator) != 0)
        throw Refusal(errors::alreadyExists, change.initiator + " is already in " + change.group);
    change.members.push_back(change.initiator);
    return change.store(tables);
}

Record removeMember(Tables& tables, const Record& arguments)
{
    Membership change(tables, arguments);
    if (std::erase(change.members, change.initiator) == 0)
        throw Refusal(errors::noSuchObject, change.initiator + " is not in " + change.group);
    if (!flag(arguments, "force") && !tables["lun-maps"].where(groupName, change.group).empty())
        throw Refusal(errors::inUse, "LUNs are mapped to the initiator group " + change.group);
    return change.store(tables);
}

const Listing osTypeListing{
    .request = "igroup-os-type-list-info",
    .container = "os-types",
    .record = "os-type-info",
    .rows = osTypeRows,
};

const Registration registration({
    .listings = {osTypeListing},
    .commands =
        {
            {"igroup-create", createGroup},
            {"igroup-add", addMember},
            {"igroup-remove", removeMember},
        },
});

} // namespace
} // namespace quarn::sim
