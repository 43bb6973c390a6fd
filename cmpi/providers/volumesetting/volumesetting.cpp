/*
 * Registers an instance provider that sets nothing but its core library.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libvolumesettingcore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_VolumeSetting, frontEnd)
