/*
 * Ties storage systems to iSCSI nodes; enumeration starts from the systems, the default end a.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "GroupComponent", "libstoragesystemcore.so"},
    .b = {"QUARN_iSCSINode", "PartComponent", "libiscsinodecore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_StorageSystemiSCSINode, association)
