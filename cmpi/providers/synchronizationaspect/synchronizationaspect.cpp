/*
 * Registers an instance provider whose front end sets only its core library.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libsynchronizationaspectcore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_SynchronizationAspect, frontEnd)
