#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libfscapabilitiescore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_FSCapabilities, frontEnd)
