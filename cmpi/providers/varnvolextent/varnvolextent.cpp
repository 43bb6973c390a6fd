/*
 * Registers an instance provider with INDICATE_ALL and machine failure logging switched on.
 */
#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libvarnvolextentcore.so",
    .indications = INDICATE_ALL,
    .logsMachineFailure = true,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_VarnVolExtent, frontEnd)
