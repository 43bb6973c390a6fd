/*
 * Links a storage system, as antecedent, to its IP protocol endpoints, with default traversal both
 * ways.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Antecedent", "libstoragesystemcore.so"},
    .b = {"QUARN_IPProtocolEndPoint", "Dependent", "libipprotocolendpointcore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HostedIPEndpoint, association)
