#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{
    .library = "libdiskprimordialpoolcore.so",
    .indications = INDICATE_CREATION | INDICATE_DELETION,
};
}
QUARN_INSTANCE_PROVIDER(QUARN_DiskPrimordialPool, frontEnd)
