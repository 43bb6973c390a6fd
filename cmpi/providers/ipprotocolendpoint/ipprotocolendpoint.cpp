/*
 * Ties the QUARN_IPProtocolEndpoint instance provider to its front-end library and turns on all
 * indications.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libipprotocolendpointcore.so",
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_IPProtocolEndpoint, frontEnd)
