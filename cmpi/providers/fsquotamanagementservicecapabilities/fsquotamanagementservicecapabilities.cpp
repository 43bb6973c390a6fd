// The capabilities of a quota management service.
#include "support/association_provider.h"

namespace {
// Neither end supplies a traversal function of its own, so both directions rely on the default of
// the shared association support.
constexpr quarn::Association association{
    .a = {"QUARN_FSQuotaManagementService", "ManagedElement", "libfsqmanagementservicecore.so"},
    .b = {"QUARN_FSQuotaCapabilities", "Capabilities", "libfsqcapabilitiescore.so"},
};
}
QUARN_ASSOCIATION_PROVIDER(QUARN_FSQuotaManagementServiceCapabilities, association)
