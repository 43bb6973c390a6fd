#include "support/association_provider.h"
#include "support/ports.h"

using namespace quarn;

namespace {

CMPIArray* fromEthernetPort(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromProtocolEndpoint(const Traversal& from)
{
    return from.ask(ipEndpointOf(from.broker(), from.path()).deviceId);
}

constexpr Association association{
    .a = {"QUARN_EthernetPort", "Antecedent", "libethernetportcore.so", fromEthernetPort},
    .b = {"QUARN_IPProtocolEndPoint", "Dependent", "libipprotocolendpointcore.so", fromProtocolEndpoint},
    .walk = Walk::StopAtFailure,
    .reading = {.notFound = "QUARN_EthernetPortIPImplementationInstance not found"},
    .references = Flow::Own,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_EthernetPortIPImplementation, association)
