/*
 * Ties the QUARN_FSQuotaManagementService instance provider to libfsqmanagementservicecore.so and
 * sets no other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libfsqmanagementservicecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_FSQuotaManagementService, frontEnd)
