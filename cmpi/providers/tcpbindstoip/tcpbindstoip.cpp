/*
 * Ties TCP endpoints to IP endpoints without hints; enumeration starts from the IP endpoints and
 * looks for the TCP ones.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_TCPProtocolEndpoint", "Dependent", "libtcpprotocolendpointcore.so"},
    .b = {"QUARN_IPProtocolEndPoint", "Antecedent", "libipprotocolendpointcore.so"},
    .enumerated = quarn::Side::B,
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_TCPBindsToIP, association)
