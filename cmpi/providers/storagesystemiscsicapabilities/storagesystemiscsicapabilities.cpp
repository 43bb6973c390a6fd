/*
 * Ties a storage system to its iSCSI capabilities; neither end has a reach function, so the far
 * library gets no hints.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "ManagedElement", "libstoragesystemcore.so"},
    .b = {"QUARN_iSCSICapabilities", "Capabilities", "libiscsicapabilitiescore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemiSCSICapabilities, association)
