// QUARN_iSCSIProtocolController: one for each iSCSI initiator group.
#include "cmpikit/target_node.h"
#include "support/controllers.h"
#include "support/kuri.h"
#include "wbemquarni/snmp.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_iSCSIProtocolController";
constexpr const char* ifAdminStatus = ".1.3.6.1.2.1.2.2.1.7";

HealthState getNodeState(const CMPIBroker* broker, KURIServer* server)
{
    Text state;
    if (!getObjectID1(server, ifAdminStatus, 1, state.out()))
        log(broker, CMPI_SEV_WARNING, className, "getObjectID1 failed");
    return state && !equalsIgnoringCase(state.get(), "testing") ? HealthState::Ok : HealthState::Unknown;
}

/// Of every iSCSI group, or of the one that `filter` names.
Records<ProtocolController> getControllers(const Scope& scope, const char* filter)
{
    const kuri::Connection connection(scope.filer(), "createServerInfo failed");
    Text node;
    checked([&](CMPIStatus* status) {
        getISCSINodeName(scope.broker(), status, connection.get(), 1, node.out(), 0);
    });
    if (!node)
        return {};

    const kuri::Reply reply =
        kuri::call(connection.get(), kuri::Element("igroup-list-info", "Unable to create input element"));
    const kuri::Node groups = reply.child("initiator-groups");
    if (!groups)
        throw Error(CMPI_RC_ERR_NOT_FOUND, "No iSCSI SPC present on the filer.");

    Records<ProtocolController> controllers;
    for (const kuri::Node& group : groups.children("Unable to create iterator element")) {
        const char* name = group.text("initiator-group-name");
        if (!name || !equalsIgnoringCase(group.text("initiator-group-type"), "iscsi"))
            continue;
        if (filter && !equalsIgnoringCase(name, filter))
            log(scope.broker(), CMPI_SEV_WARNING, className, "Could not get name of igroup");
        else
            controllers.add({className, scope.systemName(), encodeDeviceID({node.string(), name}),
                             getNodeState(scope.broker(), connection.get())});
    }
    return controllers;
}

Records<ProtocolController> _exists(Lookup& lookup)
{
    lookup.useSystem(hostInSystemName(lookup.broker(), lookup.key("SystemName")));
    const std::optional<ControllerName> name = decodeDeviceID(lookup.key("DeviceID"));
    if (!name)
        throw Error("Unable to decode deviceid");
    Records<ProtocolController> found;
    statusOf(lookup.broker(), [&] { found = getControllers(lookup, name->member.c_str()); });
    if (found.empty())
        throw Error(CMPI_RC_ERR_NOT_FOUND, "No matching iSCSI SPC found.");
    return found;
}

void getSingleInstance(InstanceBuilder& out, const ProtocolController& controller)
{
    describeController(out, controller);
    out.set("Name", controller.mDeviceID.substr(0, controller.mDeviceID.find('|')));
    out.set("NameFormat", ControllerNameFormat::IscsiName);
}

constexpr Library<ProtocolController> library{
    .className = className,
    .select = [](const Query& query) { return getControllers(query, query.hint1.text()); },
    .find = _exists,
    .keys = controllerKeys,
    .properties = getSingleInstance,
    .empties = controllerEmpties,
    .sameObject = sameController,
    .sameState = sameHealth,
    .outOfMemory = "Unable to allocate memory",
    .failedLookup = FailedLookup::CountsAsAbsent,
    .noObjects = NoObjects::NoArray,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
