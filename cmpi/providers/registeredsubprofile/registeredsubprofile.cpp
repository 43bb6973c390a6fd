/*
 * Ties the QUARN_RegisteredSubProfile provider to its library and selects the AgentWideLogFailure
 * form of enumeration.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libregisteredsubprofilecore.so",
    .enumeration = quarn::Enumeration::AgentWideLogFailure,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_RegisteredSubProfile, frontEnd)
