// QUARN_ProtocolController: one for each initiator group.
#include "cmpikit/protocol_controller.h"
#include "filters/masking.h"
#include "support/controllers.h"
#include "support/kuri.h"
#include "support/masking.h"
#include "wbemquarni/cache.h"

using namespace quarn;

namespace {

constexpr const char* notFoundForChange = "QUARN_ProtocolController: No such instance";

Records<IGroupInfo> getProtocolControllers(const Query& query)
{
    const char* text = query.hint2.text();
    switch (query.hint1.code()) {
    case MMPC_FILTER_NONE:
        return readIGroups(query.filer(), {});
    case MMPC_FIILTER_INITIATOR:
        return readIGroups(query.filer(), {.initiator = text});
    case MMPC_FILTER_LUNPATH:
        return readIGroups(query.filer(), {.lunPath = text});
    case MMPC_FILTER_PROTOCOL:
        return readIGroups(query.filer(), {.protocol = text});
    case MMPC_FILTER_IGROUP:
        return readIGroups(query.filer(), {.name = text});
    default:
        throw Error("QUARN_ProtocolController Illegal filter type specified");
    }
}

Records<IGroupInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    return readIGroups(filer, {.name = igroupOf(lookup.key("DeviceID")).c_str()});
}

void getSinglePath(PathBuilder& out, const IGroupInfo& group)
{
    const Scope& scope = out.scope();
    out.use(checked([&](CMPIStatus* status) {
        return newProtocolControllerObjectPath(scope.broker(), scope.path(), group.mName,
                                               scope.systemName().c_str(), status);
    }));
}

void getSingleInstance(InstanceBuilder& out, const IGroupInfo& group)
{
    out.set("HealthState", HealthState::Ok);
    out.set("Name", group.mName);
    out.set("NameFormat", ControllerNameFormat::Other);
    out.set("OtherNameFormat", "Mapped LUN Path");
    out.set("ElementName", group.mRegistryAlias);
    out.setNotSwitchable();
}

bool sameGroup(const IGroupInfo& a, const IGroupInfo& b)
{
    return equalsIgnoringCase(a.mName, b.mName);
}

constexpr Library<IGroupInfo> library{
    .className = "QUARN_ProtocolController",
    .select = getProtocolControllers,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = controllerEmpties,
    .sameObject = sameGroup,
    .outOfMemory = "QUARN_ProtocolController Insufficient memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

bool renameGroup(Lookup& lookup, const Modification& modification)
{
    const Records<IGroupInfo> found = requireObject(library, lookup, notFoundForChange);
    if (!modification.changes("ElementName"))
        return false;

    const Filer* filer = &lookup.filer();
    const char* group = found.front().mName;
    const std::string newName = propertyText(modification.instance, "ElementName");
    checked([&](CMPIStatus* status) {
        setIGroupElementName(lookup.broker(), filer, group, newName.c_str(), status);
    });
    afterChange([&](QUARNStatus* status) { FilerCache_renameIGroup(filer, group, newName.c_str(), status); });
    return true;
}

bool destroyGroup(Lookup& lookup)
{
    const Records<IGroupInfo> found = requireObject(library, lookup, notFoundForChange);
    const Filer* filer = &lookup.filer();
    const char* group = found.front().mName;
    const kuri::Connection connection(*filer,
                                      "QUARN_ProtocolController: Failed to create server connection.");
    checked([&](CMPIStatus* status) {
        deleteIGroupForcibly(lookup.broker(), connection.get(), group, status, library.className);
    });
    afterChange([&](QUARNStatus* status) {
        updateCachedUnMappingInfo(filer, /*groupDestroyed=*/1, group, nullptr, nullptr, status);
    });
    return true;
}

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
QUARN_MODIFY_EXPORT(library, renameGroup)
QUARN_DELETE_EXPORT(library, destroyGroup)
