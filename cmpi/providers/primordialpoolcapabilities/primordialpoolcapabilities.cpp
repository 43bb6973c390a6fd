/*
 * Ties the QUARN_PrimordialPoolCapabilities instance provider to
 * libprimordialpoolcapabilitiescore.so and sets no other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libprimordialpoolcapabilitiescore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_PrimordialPoolCapabilities, frontEnd)
