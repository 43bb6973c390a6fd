/*
 * Ties the QUARN_StorageHardwareID instance provider to libstoragehardwareidcore.so and sets no
 * other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libstoragehardwareidcore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_StorageHardwareID, frontEnd)
