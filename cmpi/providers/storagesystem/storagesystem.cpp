/*
 * Ties the QUARN_StorageSystem provider to its library, with all indications on and
 * CMPI_RC_NEVER_UNLOAD as its answer to unloading.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libstoragesystemcore.so",
    .indications = INDICATE_ALL,
    .unloading = CMPI_RC_NEVER_UNLOAD,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_StorageSystem, frontEnd)
