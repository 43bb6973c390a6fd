#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libdiskprimordialpoolsettingcore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_DiskPrimordialPoolSetting, frontEnd)
