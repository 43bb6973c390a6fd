/*
 * Links a storage system, as antecedent, to its block statistics manifest collections, with
 * default traversal in both directions.
 */
#include "support/association_provider.h"

namespace {
constexpr quarn::Association association{
    .a = {"QUARN_StorageSystem", "Antecedent", "libstoragesystemcore.so"},
    .b = {"QUARN_BlockStatisticsManifestCollection", "Dependent",
          "libblockstatisticsmanifestcollectioncore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_HostedBlockStatisticsManifestCollection, association)
