// One protocol controller for each target adapter, FC or iSCSI.
#include "cmpikit/target_node.h"
#include "support/controllers.h"
#include "support/kuri.h"

using namespace quarn;

struct SelectedController {
    ControllerType mType;
    const char* mClassName;
    const char* mRequest;
    const char* mContainer;
    const char* mNameElement;
    const char* mMatchElement;
};

namespace {

constexpr const char* fcClass = "QUARN_SCSIFCProtocolController";

constexpr SelectedController gControllers[] = {
    {CONTROLLER_TYPE_ISCSI, "QUARN_iSCSIProtocolController", "iscsi-adapter-list-info",
     "iscsi-config-adapters", "name", "iscsi-adapter"},
    {CONTROLLER_TYPE_FC, fcClass, "fcp-adapter-list-info", "fcp-config-adapters", "adapter", "fcp-adapter"},
};

} // namespace

/// Null when the class is of neither kind.
QUARN_EXPORT const SelectedController* getControllerByName(const char* className)
{
    for (const SelectedController& kind : gControllers)
        if (equalsIgnoringCase(kind.mClassName, className))
            return &kind;
    return nullptr;
}

namespace {

constexpr const char* noSuchKind = "Class type not found";

const SelectedController& getControllerByType(intptr_t type)
{
    for (const SelectedController& kind : gControllers)
        if (kind.mType == type)
            return kind;
    throw Error(CMPI_RC_ERR_NOT_FOUND, noSuchKind);
}

const SelectedController& kindOf(Path path, const char* failure)
{
    if (const SelectedController* kind = getControllerByName(classOf(path)))
        return *kind;
    throw Error(CMPI_RC_ERR_NOT_FOUND, failure);
}

Text nodeNameOf(const Scope& scope, KURIServer* server, const SelectedController& kind)
{
    return checked(
        [&](CMPIStatus* status) { return Text(getNodeName(scope.broker(), status, server, kind.mType)); });
}

/// Of every adapter, or of the one that `match` names.
Records<ProtocolController> doAdapterNames(const Scope& scope, KURIServer* server, const char* node,
                                           const SelectedController& kind, const char* match = nullptr)
{
    kuri::Element request(kind.mRequest, "Unable to create input element");
    if (match)
        request.addText(kind.mMatchElement, match, "could not add match name parameter to QUARNI element");
    const kuri::Reply reply = kuri::call(server, request);
    const kuri::Node adapters = reply.requiredChild(kind.mContainer, "Unable to get iterator element");

    Records<ProtocolController> controllers;
    for (const kuri::Node& adapter : adapters.children("Unable to create iterator element")) {
        const char* name = adapter.text(kind.mNameElement);
        if (!name)
            throw Error("iSCSI adapter name was NULL!");
        const bool online = equalsIgnoringCase(adapter.text("state"), "online");
        controllers.add({kind.mClassName, scope.systemName(), encodeDeviceID({node, name}),
                         online ? HealthState::Ok : HealthState::Unknown});
    }
    return controllers;
}

Records<ProtocolController> readControllers(const Scope& scope, const SelectedController& kind)
{
    const kuri::Connection connection(scope.filer(), "QUARNI:  createServerInfo failed");
    const Text node = nodeNameOf(scope, connection.get(), kind);
    if (!node)
        return {};
    return doAdapterNames(scope, connection.get(), node.get(), kind);
}

Records<ProtocolController> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystem(hostInSystemName(lookup.broker(), lookup.key("SystemName")));
    const std::optional<ControllerName> name = decodeDeviceID(lookup.key("DeviceID"));
    if (!name)
        return {};
    const kuri::Connection connection(filer, "Unable to get server info");
    const SelectedController& kind = kindOf(lookup.path(), "Invalid Class name");
    const Text node = nodeNameOf(lookup, connection.get(), kind);
    if (!equalsIgnoringCase(name->node.c_str(), node.get()))
        throw Error(CMPI_RC_ERR_NOT_FOUND, "Node names do not match");
    return doAdapterNames(lookup, connection.get(), node.get(), kind, name->member.c_str());
}

void describeAdapter(InstanceBuilder& out, const ProtocolController& controller)
{
    static constexpr EmptyCMPIProperty unnamed[] = {{CMPI_string, "NameFormat"}, {CMPI_string, "Name"}, {}};
    describeController(out, controller);
    out.setEmpties(unnamed);
}

constexpr Library<ProtocolController> selecting(Records<ProtocolController> (*select)(const Query&))
{
    return {
        .className = fcClass,
        .select = select,
        .find = _exists,
        .keys = controllerKeys,
        .properties = describeAdapter,
        .empties = controllerEmpties,
        .sameObject = sameController,
        .sameState = sameHealth,
        .outOfMemory = "QUARN_SCSIFCProtocolController Insufficient memory",
        .failedLookup = FailedLookup::CountsAsAbsent,
        .noObjects = NoObjects::NoArray,
    };
}

// Each group of entry points has its own way to tell which kind is meant.
constexpr auto byClass =
    selecting([](const Query& query) { return readControllers(query, kindOf(query.path(), noSuchKind)); });
constexpr auto byHint = selecting(
    [](const Query& query) { return readControllers(query, getControllerByType(query.hint1.code())); });
constexpr auto fcOnly = selecting(
    [](const Query& query) { return readControllers(query, getControllerByType(CONTROLLER_TYPE_FC)); });

} // namespace

/// The caller releases the list with freeIndElements.
QUARN_EXPORT VRKList getControllers(const CMPIBroker* pBrk, CMPIStatus* pStatus, const Filer* pFiler,
                                    const SelectedController* pKind)
{
    const auto work = [&] {
        if (!pKind)
            throw Error("PROTOCOLCONTROLLER: Invalid Protocol Controller type");
        return readControllers({{pBrk, nullptr}, nullptr, pFiler}, *pKind).release();
    };
    return guarded(pBrk, pStatus, work, "Unable to allocate list");
}

QUARN_EXPORT CMPIInstance* getSingleInstance(const CMPIBroker* pBrk, CMPIStatus* pStatus, Path pNamespace,
                                             const ProtocolController* pController, const char** pPropList,
                                             const char* pClassName)
{
    const auto work = [&] {
        ProtocolController controller = *pController;
        controller.mClassName = pClassName;
        return buildInstance(byClass, {{pBrk, nullptr}, pNamespace, nullptr}, controller, pPropList);
    };
    return guarded(pBrk, pStatus, work, byClass.outOfMemory);
}

QUARN_INSTANCE_EXPORTS(byClass)
QUARN_ASSOCIATOR_EXPORTS(byHint)
QUARN_INDICATION_EXPORTS(fcOnly)
