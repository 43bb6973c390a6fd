#include "cmpikit/endpoints.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromEthernetPort(const Traversal& from)
{
    return from.ask(from.key("DeviceID"));
}

CMPIArray* fromLanEndpoint(const Traversal& from)
{
    return from.ask(from.keyBy(getDeviceIDFromLANEndpointPath).get());
}

constexpr Association association{
    .a = {"QUARN_EthernetPort", "Antecedent", "libethernetportcore.so", fromEthernetPort},
    .b = {"QUARN_LANEndpoint", "Dependent", "liblanendpointcore.so", fromLanEndpoint},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_EthernetLanImplementation, association)
