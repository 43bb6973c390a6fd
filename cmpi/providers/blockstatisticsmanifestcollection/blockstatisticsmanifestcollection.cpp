#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libblockstatisticsmanifestcollectioncore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_BlockStatisticsManifestCollection, frontEnd)
