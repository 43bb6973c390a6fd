/*
 * Ties the QUARN_Product instance provider to libproductcore.so and sets no other option.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libproductcore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_Product, frontEnd)
