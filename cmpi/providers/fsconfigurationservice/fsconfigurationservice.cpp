#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libfsconfigservicecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_FSConfigurationService, frontEnd)
