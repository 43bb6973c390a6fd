#include "support/instance_provider.h"

namespace {
constexpr quarn::FrontEnd frontEnd{.library = "libauthorizedprivilegecore.so"};
}
QUARN_INSTANCE_PROVIDER(QUARN_AuthorizedPrivilege, frontEnd)
