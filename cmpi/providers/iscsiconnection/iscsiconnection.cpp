/*
 * Ties the QUARN_iSCSIConnection instance provider to libiscsiconnectioncore.so and sets no other
 * option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libiscsiconnectioncore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_iSCSIConnection, frontEnd)
