// The CIFS endpoint of a storage system.
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Antecedent", "libstoragesystemcore.so"},
    .b = {"QUARN_CIFSProtocolEndpoint", "Dependent", "libcifsprotocolendpointcore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HostedCIFSEndpoint, association)
