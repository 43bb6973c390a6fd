/*
 * Links a storage system to its replication service, and sets its own text for the log entry about
 * a missing mutex.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Antecedent", "libstoragesystemcore.so"},
    .b = {"QUARN_ReplicationService", "Dependent", "libreplicationservicecore.so"},
    .missingMutexLog = {.text = "Could not allocate mutex."},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HostedReplicationService, association)
