/*
 * Ties the QUARN_iSCSIProtocolEndpoint provider to its library, with all indications and machine
 * failure logging turned on.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libiscsiprotocolendpointcore.so",
    .indications = INDICATE_ALL,
    .logsMachineFailure = true,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_iSCSIProtocolEndpoint, frontEnd)
