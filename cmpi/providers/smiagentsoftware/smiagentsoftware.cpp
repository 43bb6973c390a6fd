/*
 * Ties the QUARN_SMIAgentSoftware instance provider to its library and selects agent-wide
 * enumeration.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libsmiagentsoftwarecore.so",
    .enumeration = quarn::Enumeration::AgentWide,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_SMIAgentSoftware, frontEnd)
