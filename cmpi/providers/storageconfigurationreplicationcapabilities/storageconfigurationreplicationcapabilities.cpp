/*
 * Links the storage configuration service to its replication capabilities, with default traversal
 * in both directions.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageConfigurationService", "ManagedElement", "libstorageconfigservicecore.so"},
    .b = {"QUARN_StorageReplicationCapabilities", "Capabilities", "libstoragereplicationcapabilitiescore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageConfigurationReplicationCapabilities, association)
