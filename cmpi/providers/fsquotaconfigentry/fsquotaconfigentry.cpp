/*
 * Ties the QUARN_FSQuotaConfigEntry instance provider to libfsqconfigentrycore.so and sets no
 * other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libfsqconfigentrycore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_FSQuotaConfigEntry, frontEnd)
