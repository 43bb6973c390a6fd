// QUARN_ControllerForFCTargetPort: every FC initiator group is reached through every FC target port.
#include "filters/masking.h"
#include "support/association_provider.h"
#include "support/controllers.h"
#include "support/masking.h"

using namespace quarn;

namespace {

constexpr const char* fcProtocol = "fcp";

bool isProtcolControllerFCPMapped(const Filer& filer, const std::string& igroup)
{
    try {
        return !readIGroups(filer, {.name = igroup.c_str(), .protocol = fcProtocol}).empty();
    } catch (const std::bad_alloc&) {
        throw Error("QUARN_ControllerForFCTargetPort insufficient memory");
    }
}

CMPIArray* fromController(const Traversal& from)
{
    return isProtcolControllerFCPMapped(from.filer(), igroupOf(from.key("DeviceID"))) ? from.ask() : nullptr;
}

CMPIArray* fromPort(const Traversal& from)
{
    from.key("DeviceID"); // It must be there, though its value makes no difference.
    return from.ask(MMPC_FILTER_PROTOCOL, fcProtocol);
}

void CFPInstFromKeys(InstanceBuilder& out, const Link&)
{
    out.set("DeviceNumber", "0");
}

constexpr Association association{
    .a = {"QUARN_ProtocolController", "Antecedent", "libprotocolcontrollercore.so", fromController},
    .b = {"QUARN_FCTargetPort", "Dependent", "libfctargetportcore.so", fromPort},
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_ControllerForFCTargetPort Instance not found", .onOneSystem = true},
    .references = Flow::Own,
    .properties = CFPInstFromKeys,
    .empties = controllerForDeviceEmpties,
    .missingMutexLog = {.id = "QUARN_ControllerForFCTargetPort"},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_ControllerForFCTargetPort, association)
