/*
 * Ties the QUARN_SCSIFCProtocolController instance provider to its front-end library and turns on
 * all indications.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libscsifcprotocolcontrollercore.so",
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_SCSIFCProtocolController, frontEnd)
