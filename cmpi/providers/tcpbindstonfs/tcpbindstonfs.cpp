// The TCP port on which the NFS endpoint listens.
#include "cmpikit/endpoints.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

// Both ends can share this function because the text taken from the source's path is the first
// hint in either direction.
CMPIArray* fromEitherEnd(const Traversal& from)
{
    // The temporary Text lives to the end of the full expression, so get() stays valid throughout
    // ask.
    return from.ask(from.keyBy(getPortFromTCPProtocolEndpointPath).get());
}

constexpr Association association{
    .a = {"QUARN_TCPProtocolEndpoint", "Antecedent", "libtcpprotocolendpointcore.so", fromEitherEnd},
    .b = {"QUARN_NFSProtocolEndpoint", "Dependent", "libnfsprotocolendpointcore.so", fromEitherEnd},
    .enumerated = Side::B,
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_TCPBindsToNFS, association)
