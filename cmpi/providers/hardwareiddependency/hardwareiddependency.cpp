/*
 * Links storage hardware IDs to the service that manages them, with default traversal both ways
 * and the service as the enumerated side.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageHardwareID", "Dependent", "libstoragehardwareidcore.so"},
    .b = {"QUARN_StorageHardwareIDManagementService", "Antecedent",
          "libstoragehardwareidmanagementservicecore.so"},
    .enumerated = quarn::Side::B,
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HardwareIDDependency, association)
