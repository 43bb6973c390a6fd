#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libconcretepoolcore.so",
    .indications = INDICATE_CREATION | INDICATE_DELETION,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_ConcretePool, frontEnd)
