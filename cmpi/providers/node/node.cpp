/*
 * Ties the QUARN_Node instance provider to libnodecore.so and turns on all indications.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libnodecore.so",
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_Node, frontEnd)
