#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libfsconfigcapabilitiescore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_FSConfigCapabilities, frontEnd)
