#include "filters/statistics.h"
#include "support/association_provider.h"

using namespace quarn;

namespace {

CMPIArray* fromManifestCollection(const Traversal& from)
{
    return from.ask(BLOCK_STATISTICSMANIFEST_TYPE_ALL);
}

constexpr Association association{
    .a = {"QUARN_BlockStatisticsManifestCollection", "Collection",
          "libblockstatisticsmanifestcollectioncore.so", fromManifestCollection},
    .b = {"QUARN_BlockStatisticsManifest", "Member", "libblockstatisticsmanifestcore.so"},
};

} // namespace

QUARN_ASSOCIATION_PROVIDER(QUARN_BlockManifestInCollection, association)
