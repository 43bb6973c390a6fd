#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libfcinitiatorportcore.so",
    .indications = INDICATE_ALL,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_FCInitiatorPort, frontEnd)
