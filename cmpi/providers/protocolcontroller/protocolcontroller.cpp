/*
 * Ties the QUARN_ProtocolController provider to its library, makes it writable and turns on all
 * indications.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libprotocolcontrollercore.so",
    .writable = true,
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_ProtocolController, frontEnd)
