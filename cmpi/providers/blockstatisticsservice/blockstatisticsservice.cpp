#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libblockstatisticsservicecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_BlockStatisticsService, frontEnd)
