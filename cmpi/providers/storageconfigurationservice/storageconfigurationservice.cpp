/*
 * Ties the QUARN_StorageConfigurationService instance provider to libstorageconfigservicecore.so
 * and sets no other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libstorageconfigservicecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_StorageConfigurationService, frontEnd)
