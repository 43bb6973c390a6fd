/*
 * Ties the QUARN_PlexExtent instance provider to libplexextentcore.so and turns on all
 * indications.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libplexextentcore.so",
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_PlexExtent, frontEnd)
