// QUARN_AuthorizedPrivilege: an initiator's membership of a group, which opens the group's LUNs to it.
#include "cmpikit/hardware_id.h"
#include "support/hardware_ids.h"
#include "support/library.h"
#include "support/masking.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_AuthorizedPrivilege";

struct Privilege {
    std::string group;
    std::string initiator;
};

Records<Privilege> readPrivileges(const Filer& filer, const IGroupQuery& query)
{
    Records<Privilege> privileges;
    for (const IGroupInfo& group : readIGroups(filer, query))
        for (const std::string_view member : elementsOf<char>(group.mInitiators))
            if (!query.initiator || member == query.initiator)
                privileges.add(Privilege{group.mName, std::string(member)});
    return privileges;
}

/// Hint 1 is an initiator's name.
Records<Privilege> selectPrivileges(const Query& query)
{
    return readPrivileges(query.filer(), {.initiator = query.hint1.text()});
}

Records<Privilege> findPrivilege(Lookup& lookup)
{
    const PrivilegeId id = splitPrivilegeId(lookup.key("InstanceID"));
    return readPrivileges(lookup.useSystem(id.host, id.port),
                          {.name = id.group.c_str(), .initiator = id.initiator.c_str()});
}

void keys(PathBuilder& out, const Privilege& privilege)
{
    const Text id(encodeAuthorizedPrivilegeInstanceID(&out.filer(), privilege.group.c_str(),
                                                      privilege.initiator.c_str()));
    out.key("InstanceID", id.string());
}

void properties(InstanceBuilder& out, const Privilege& privilege)
{
    out.set("ElementName", privilege.initiator + " in " + privilege.group);
    out.set("PrivilegeGranted", true);
    out.setArray("Activities", {PrivilegeActivity::Read, PrivilegeActivity::Write});
    out.setCaptionAndDescription(className);
}

constexpr Library<Privilege> library{
    .className = className,
    .select = selectPrivileges,
    .find = findPrivilege,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
