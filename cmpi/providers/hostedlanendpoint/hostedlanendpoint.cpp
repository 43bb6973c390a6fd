/*
 * Links a storage system to its LAN endpoints, under a class name that differs from the provider's
 * in the capital P of EndPoint.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Antecedent", "libstoragesystemcore.so"},
    .b = {"QUARN_LANEndpoint", "Dependent", "liblanendpointcore.so"},
    .className = "QUARN_HostedLANEndPoint",
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HostedLANEndpoint, association)
