#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libblockstatisticsservicecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_BlockStatisticsService, frontEnd)
QUARN_FACTORY(QUARN_BlockStatisticsService, Method)
