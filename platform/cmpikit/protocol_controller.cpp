/*
 * Presents initiator groups as protocol controllers: builds their object paths, reads the group
 * name back out of a DeviceID, and renames or destroys a group by a KURI request. Errors thrown on
 * the way are handed to the caller by guarded through the status.
 */
#include "cmpikit/protocol_controller.h"

#include "fields.h"
#include "support/kuri.h"
#include "support/systems.h"

#include <fmt/format.h>

using namespace quarn;

CMPIObjectPath* newProtocolControllerObjectPath(const CMPIBroker* broker, const CMPIObjectPath* namespacePath,
                                                const char* igroup, const char* systemName,
                                                CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        constexpr const char* className = "QUARN_ProtocolController";
        CMPIObjectPath* path = newPath(broker, namespaceOf(namespacePath), className);
        // Even a single field goes through joinFields, because decodeProtocolControllerDeviceID
        // reads it with onlyField. The two must change together.
        addKey(path, "DeviceID", toValue(broker, kit::joinFields({igroup})));
        addKey(path, "CreationClassName", toValue(broker, className));
        addKey(path, "SystemCreationClassName", toValue(broker, storageSystemClass));
        addKey(path, "SystemName", toValue(broker, systemName));
        return path;
    });
}

void decodeProtocolControllerDeviceID(const char* deviceId, char** igroup, QUARNStatus* status)
{
    // The output is written only when the DeviceID could be decoded; otherwise it keeps the
    // caller's value.
    guarded(status, [&] { *igroup = newText(kit::onlyField(deviceId, "protocol controller DeviceID")); });
}

int setIGroupElementName(const CMPIBroker* broker, const Filer* filer, const char* igroup,
                         const char* newName, CMPIStatus* status)
{
    return guarded(broker, status, [&] {
        // Refused before the request is built, so the storage system is not contacted for an empty
        // name.
        if (!newName || !*newName)
            throw Error(CMPI_RC_ERR_INVALID_PARAMETER,
                        "The ElementName of an initiator group must not be empty");
        kuri::Element request("igroup-set-alias");
        // Only the alias changes. The group keeps its name, so a DeviceID made from that name
        // stays valid.
        request.addText("initiator-group-name", igroup).addText("alias", newName);
        kuri::call(kuri::Connection(*filer).get(), request);
        return 1;
    });
}

void deleteIGroupForcibly(const CMPIBroker* broker, KURIServer* server, const char* igroup,
                          CMPIStatus* status, const char* className)
{
    guarded(broker, status, [&] {
        kuri::Element request("igroup-destroy");
        // The force flag goes with each request made here; the caller has no way to leave it out.
        request.addText("initiator-group-name", igroup).addFlag("force", true);
        // The reply is examined here so that a refusal can be reported with the class name in
        // front of the storage system's own error text.
        if (const kuri::Reply reply = kuri::send(server, request); !reply.passed())
            throw Error(fmt::format("{}: {}", className, reply.error()));
    });
}
